#pragma once
// One row of the shell browser: its own copy of a child, the item the shell describes for it
// and the layer that shows it. A row is made light (its layer's place, messages and tab stop)
// and dressed (description, text, icon, tooltip, window) when it is first shown, so that a
// folder of ten thousand files asks the shell only for the rows the user sees. Destroying a row
// deletes all three.
#include "EasyPidl.h"
#include "LayerIcon.h"
#include "ShellChild.h"

class CShellRow
{
public:
    CShellRow(CShellChild* child, CLayerIcon* layer) : m_layer(layer), m_child(child) {}
    virtual ~CShellRow()
    {
        delete m_layer;
        delete m_item;
        delete m_child;
    }
    CShellRow(const CShellRow&) = delete;
    CShellRow& operator=(const CShellRow&) = delete;

    const CShellChild& Child() const { return *m_child; }
    // The row's item, described by the shell the first time it is asked for.
    CEasyPidl& Item()
    {
        if (!m_item) m_item = m_child->Describe();
        return *m_item;
    }

    CLayerIcon* m_layer;
    BOOL m_dressed = FALSE;
    // Its thumbnail is due; a row not yet dressed takes it when it is.
    BOOL m_thumbnailAsked = FALSE;

private:
    CShellChild* m_child;
    CEasyPidl* m_item = nullptr;
};
