#pragma once
// One row of the shell browser: its own copy of a child, what the row shows of it and the layer
// that shows it. A row is made light (its layer's place, messages and tab stop) and dressed
// (description, text, icon, tooltip, window) when it is first shown, so that a folder of ten
// thousand files asks the shell only for the rows the user sees; the rows of the first
// screenful come with their look made ahead by the listing. Destroying a row deletes all.
#include <memory>
#include "EasyPidl.h"
#include "LayerIcon.h"
#include "ShellChild.h"
#include "ShellRowLook.h"

class CShellRow
{
public:
    CShellRow(CShellChild* child, CLayerIcon* layer) : m_layer(layer), m_child(child), m_look(child->GetLook()) {}
    virtual ~CShellRow()
    {
        delete m_layer;
        delete m_item;
        delete m_child;
    }
    CShellRow(const CShellRow&) = delete;
    CShellRow& operator=(const CShellRow&) = delete;

    const CShellChild& Child() const { return *m_child; }
    // What the row shows, made now unless it was made ahead.
    const CShellRowLook& Look(const CShellItemText& describe)
    {
        if (!m_look) m_look = std::make_shared<CShellRowLook>(*m_child, describe);
        return *m_look;
    }
    // The row's item, described by the shell the first time it is asked for (a look made
    // already holds the description).
    CEasyPidl& Item()
    {
        if (m_item) return *m_item;
        if (m_look) {
            m_item = new CEasyPidl();
            m_item->CopyFrom(m_look->Item());
        } else {
            m_item = m_child->Describe();
        }
        return *m_item;
    }

    CLayerIcon* m_layer;
    BOOL m_dressed = FALSE;
    // Its thumbnail is due; a row not yet dressed takes it when it is.
    BOOL m_thumbnailAsked = FALSE;

private:
    CShellChild* m_child;
    CEasyPidl* m_item = nullptr;
    std::shared_ptr<const CShellRowLook> m_look;
};
