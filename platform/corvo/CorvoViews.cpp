/*
 * Supplies the runtime class data that CCorvoViewEdit declares, based on SECEditView.
 */
#include "platform/corvo/CorvoViews.h"

IMPLEMENT_DYNAMIC(CCorvoViewEdit, SECEditView)
