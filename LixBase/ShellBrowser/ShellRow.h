#pragma once
// One row of the shell browser: its own copy of a child item and the layer that shows it.
// Destroying a row deletes both.
#include "EasyPidl.h"
#include "LayerIcon.h"

class CShellRow
{
public:
    CShellRow(CEasyPidl* item, CLayerIcon* layer) : m_item(item), m_layer(layer) {}
    virtual ~CShellRow()
    {
        delete m_layer;
        delete m_item;
    }
    CShellRow(const CShellRow&) = delete;
    CShellRow& operator=(const CShellRow&) = delete;

    CEasyPidl* m_item;
    CLayerIcon* m_layer;
};
