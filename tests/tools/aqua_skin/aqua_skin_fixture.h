// The built "Aqua" skin, loaded once per test, and lookups by exact tree path.
#pragma once

#include "skin/rv3/Theme_rv3objects.h"

#include <memory>
#include <string_view>

namespace aqua_test {

// The skin file the build produced, loaded with the skin library; `path` chooses another one.
[[nodiscard]] std::unique_ptr<vo::TRvSkinSource> LoadAquaSkin(const char* path = VO_AQUA_SKIN);

// The object at "Top-level\Child\Grandchild", each step a direct child; null when any is
// missing.
[[nodiscard]] vo::TRvSkinObject* FindPath(const vo::TRvSkinSource& source, std::string_view path);

} // namespace aqua_test
