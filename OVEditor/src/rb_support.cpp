#include "oveditor/rb_support.h"

#include "oveditor/get_editor_vinterface.h"
#include "renderbase/vinterface.h"

void RBSupport::SetDefaultOrviaPreferences() {}

void RBSupport::InitializeDefaultTextSettings() {}
