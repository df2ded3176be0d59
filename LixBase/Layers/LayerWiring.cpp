#include "LayerWiring.h"
#include "LayerElement.h"

void CLayerWiring::ApplyTo(CLayerElement* element) const
{
    element->SetMoveMessage(m_move);
    element->SetEnterMessage(m_enter);
    element->SetClickMessage(m_click);
    element->SetDblClickMessage(m_dblClick);
    element->SetRightClickMessage(m_rightClick);
    element->SetClickCommand(m_clickCommand);
    element->SetRightClickCommand(m_rightClickCommand);
    // An element without a tab stop that gets none is left as it is: its window keeps its style.
    if (m_tabStop || element->HasTabStop()) element->SetTabStop(m_tabStop, m_bringToFront);
}
