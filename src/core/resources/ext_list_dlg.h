#pragma once
// Placeholder: filled with this window's data.

#include "core/resources/dialog_template.h"

namespace nuv::res::ext_list_dlg {}  // namespace nuv::res::ext_list_dlg
