// TVoThemeList and its typed collection of stored themes.
#include "skin/theme/Vo_engine.h"

namespace vo {

const vcl::TMetaClass& TVoThemeCollection::StaticClass() {
    static const vcl::TClassOf<TVoThemeCollection> meta("TVoThemeCollection",
                                                        &vcl::TOwnedCollection::StaticClass());
    return meta;
}

// Items are created as TVoThemeStream, which is what lets Add and Items below cast the base
// collection's results with static_cast. The list passed in owns the collection.
TVoThemeCollection::TVoThemeCollection(TVoThemeList* owner)
    : vcl::TOwnedCollection(owner, TVoThemeStream::StaticClass()) {}

TVoThemeStream* TVoThemeCollection::Add() {
    return static_cast<TVoThemeStream*>(vcl::TOwnedCollection::Add());
}

TVoThemeStream* TVoThemeCollection::Items(int index) const {
    return static_cast<TVoThemeStream*>(vcl::TOwnedCollection::Items(index));
}

// Copies value's contents into the item already at index through Assign. The item object stays in
// place, and value stays with the caller.
void TVoThemeCollection::SetItems(int index, TVoThemeStream* value) {
    Items(index)->Assign(value);
}

const vcl::TMetaClass& TVoThemeList::StaticClass() {
    static const vcl::TClassOf<TVoThemeList> meta(
        "TVoThemeList", &vcl::TComponent::StaticClass(), [](vcl::TPublisher<TVoThemeList>& p) {
            p.Object("Themes", TVoThemeCollection::StaticClass(), &TVoThemeList::Themes);
            // Version can be read and set, but it is not written out with the component.
            p.String("Version", &TVoThemeList::Version, &TVoThemeList::SetVersion).Stored(false);
        });
    return meta;
}

TVoThemeList::TVoThemeList(vcl::TComponent* owner)
    : vcl::TComponent(owner), m_Themes(std::make_unique<TVoThemeCollection>(this)) {}

TVoThemeList::~TVoThemeList() = default;

void TVoThemeList::Loaded() {
    vcl::TComponent::Loaded();
    for (int i = 0; i < m_Themes->Count(); ++i) {
        // Once the list and its items have been read, each item gets FreeTheme, in index order.
        m_Themes->Items(i)->FreeTheme();
    }
}

} // namespace vo
