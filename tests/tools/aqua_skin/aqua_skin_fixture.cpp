/*
 * Loads a skin file into a new source with a null owner, and finds objects in its tree by
 * backslash-separated names. The first segment is looked up among the top-level objects and each
 * later one among the direct children of the last match. Names are compared with vcl::SameText,
 * the first match at a level wins, and the result is null once a segment has no match.
 */
#include "tests/tools/aqua_skin/aqua_skin_fixture.h"

#include "platform/vcl/sysutils.h"

namespace aqua_test {

std::unique_ptr<vo::TRvSkinSource> LoadAquaSkin(const char* path) {
    auto source = std::make_unique<vo::TRvSkinSource>(nullptr);
    source->LoadFromFile(path);
    return source;
}

vo::TRvSkinObject* FindPath(const vo::TRvSkinSource& source, std::string_view path) {
    const std::size_t split = path.find('\\');
    const std::string_view first = path.substr(0, split);
    vo::TRvSkinObject* object = nullptr;
    for (int i = 0; i < source.GetCount() && object == nullptr; ++i) {
        if (vcl::SameText(source.GetObject(i)->Name(), std::string(first))) {
            object = source.GetObject(i);
        }
    }
    // The npos check is needed because npos + 1 wraps to 0, so without it a path with no backslash
    // would be searched again as its own child.
    std::string_view rest = split == std::string_view::npos ? "" : path.substr(split + 1);
    while (object != nullptr && !rest.empty()) {
        const std::size_t next = rest.find('\\');
        const std::string name(rest.substr(0, next));
        rest = next == std::string_view::npos ? "" : rest.substr(next + 1);
        vo::TRvSkinObject* child = nullptr;
        for (int i = 0; i < object->GetCount() && child == nullptr; ++i) {
            if (vcl::SameText(object->GetObject(i)->Name(), name)) {
                child = object->GetObject(i);
            }
        }
        object = child;
    }
    return object;
}

} // namespace aqua_test
