#pragma once
// Placeholder: filled with this window's data.

#include "core/resources/dialog_template.h"

namespace nuv::res::management_page {}  // namespace nuv::res::management_page
