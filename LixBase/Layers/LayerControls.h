#pragma once
// The skinned controls of the widget toolkit in one include.
#include "LayerButton.h"
#include "LayerEdit.h"
#include "LayerIcon.h"
#include "LayerLink.h"
#include "LayerScrollV.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
