/*
 * Implements ownership, naming and notification for components. An owner keeps its owned
 * components in unique_ptr slots; InsertComponent and RemoveComponent move ownership in and out,
 * and Notification tells the whole owned tree about each change. A name must be an identifier and,
 * under an owner, must differ from its siblings' names ignoring case. Free-notification links are
 * stored on both sides, so either side can drop the other. Destruction marks the tree
 * csDestroying, sends opRemove to linked components, frees owned components last-first, then
 * leaves the owner's slot.
 */
#include "platform/vcl/component.h"

#include "platform/vcl/filer.h"
#include "platform/vcl/sysutils.h"

#include <algorithm>
#include <cctype>

namespace vcl {

const TMetaClass& TComponent::StaticClass() {
    static const TClassOf<TComponent> meta(
        "TComponent", &TPersistent::StaticClass(), [](TPublisher<TComponent>& p) {
            p.Integer("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
        });
    return meta;
}

// Accepts a letter or underscore followed by letters, digits or underscores. For example, "_a1"
// passes while "1a" and "" fail. The casts to unsigned char keep negative chars out of the
// <cctype> calls.
bool IsValidIdent(std::string_view ident) {
    if (ident.empty()) {
        return false;
    }
    auto alpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    if (!alpha(ident.front())) {
        return false;
    }
    return std::ranges::all_of(
        ident, [&](char c) { return alpha(c) || std::isdigit(static_cast<unsigned char>(c)); });
}

TComponent::TComponent(TComponent* owner) {
    if (owner != nullptr) {
        owner->InsertComponent(this);
    }
}

// Destroying runs first so owned components already carry csDestroying while they are freed.
TComponent::~TComponent() {
    Destroying();
    RemoveFreeNotifications();
    DestroyComponents();
    if (m_Owner != nullptr) {
        // The owner's slot holds this object; let go of it without freeing again.
        static_cast<void>(m_Owner->RemoveComponent(this).release());
    }
}

void TComponent::Free() {
    Destroying();
    delete this;
}

// Throws for an index outside [0, ComponentCount()); with 3 components, index 3 throws.
TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) {
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
    return m_Components[static_cast<std::size_t>(index)].get();
}

// Linear search of the owner's list; gives -1 both without an owner and when the slot is missing.
int TComponent::ComponentIndex() const {
    if (m_Owner == nullptr) {
        return -1;
    }
    for (int i = 0; i < m_Owner->ComponentCount(); ++i) {
        if (m_Owner->m_Components[static_cast<std::size_t>(i)].get() == this) {
            return i;
        }
    }
    return -1;
}

// Searches direct owned components only, ignoring case. An empty name matches nothing, so unnamed
// components are never found this way.
TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    for (const auto& c : m_Components) {
        if (SameText(c->m_Name, name)) {
            return c.get();
        }
    }
    return nullptr;
}

// A change of case only, such as "Button1" to "button1", passes the owner's check. The empty name
// skips the identifier test.
void TComponent::SetName(const std::string& name) {
    if (name == m_Name) {
        return;
    }
    if (!name.empty() && !IsValidIdent(name)) {
        throw EComponentError("'" + name + "' is not a valid component name");
    }
    if (m_Owner != nullptr) {
        m_Owner->ValidateRename(this, m_Name, name);
    }
    m_Name = name;
}

void TComponent::ValidateRename(TComponent* component, const std::string& curName,
                                const std::string& newName) {
    // Empty names never clash. When the name only changes case, the lookup is skipped, because it
    // would find the component itself.
    if (!newName.empty() && !SameText(curName, newName)) {
        TComponent* other = FindComponent(newName);
        if (other != nullptr && other != component) {
            throw EComponentError("A component named " + newName + " already exists");
        }
    }
}

void TComponent::SetDesigning(bool designing) {
    if (designing) {
        m_ComponentState.Include(csDesigning);
    } else {
        m_ComponentState.Exclude(csDesigning);
    }
    for (const auto& c : m_Components) {
        c->SetDesigning(designing);
    }
}

// Validating with an empty current name rejects any clash before the slot is taken. If it throws,
// the caller still owns the component.
void TComponent::InsertComponent(TComponent* component) {
    if (component->m_Owner != nullptr) {
        throw EComponentError("Component " + component->m_Name + " already has an owner");
    }
    ValidateRename(component, "", component->m_Name);
    m_Components.emplace_back(component);
    component->m_Owner = this;
    Notification(component, opInsert);
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* component) {
    auto it =
        std::ranges::find_if(m_Components, [&](const auto& c) { return c.get() == component; });
    if (it == m_Components.end()) {
        throw EComponentError("Component " + component->m_Name + " is not owned by " + m_Name);
    }
    // Runs while the component is still listed, so it too receives opRemove.
    Notification(component, opRemove);
    // Notification handlers may have changed the list; find the slot again.
    it = std::ranges::find_if(m_Components, [&](const auto& c) { return c.get() == component; });
    std::unique_ptr<TComponent> released = std::move(*it);
    m_Components.erase(it);
    component->m_Owner = nullptr;
    return released;
}

// Pops the slot and clears m_Owner before deleting. The child's destructor then neither finds
// itself in this list nor calls RemoveComponent back.
void TComponent::DestroyComponents() {
    while (!m_Components.empty()) {
        std::unique_ptr<TComponent> last = std::move(m_Components.back());
        m_Components.pop_back();
        last->m_Owner = nullptr;
        last.reset();
    }
}

// The csDestroying guard makes repeat calls harmless; Free and then the destructor both call this.
void TComponent::Destroying() {
    if (m_ComponentState.Contains(csDestroying)) {
        return;
    }
    m_ComponentState.Include(csDestroying);
    for (const auto& c : m_Components) {
        c->Destroying();
    }
}

void TComponent::FreeNotification(TComponent* component) {
    if (component == nullptr || component == this) {
        return;
    }
    // Components of one owner already hear of each other's removal from that owner.
    if (m_Owner != nullptr && component->m_Owner == m_Owner) {
        return;
    }
    // The membership check ends the mutual recursion. A adds B and calls B->FreeNotification(A); B
    // adds A and calls back; A already holds B and stops.
    if (std::ranges::find(m_FreeNotifies, component) == m_FreeNotifies.end()) {
        m_FreeNotifies.push_back(component);
        component->FreeNotification(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    std::erase(m_FreeNotifies, component);
    if (component != nullptr) {
        std::erase(component->m_FreeNotifies, this);
    }
}

// Erases both directions before notifying, so the other side's Notification finds no link left to
// remove.
void TComponent::RemoveFreeNotifications() {
    while (!m_FreeNotifies.empty()) {
        TComponent* other = m_FreeNotifies.back();
        m_FreeNotifies.pop_back();
        std::erase(other->m_FreeNotifies, this);
        other->Notification(this, opRemove);
    }
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component != nullptr) {
        RemoveFreeNotification(component);
    }
    // Walks backwards and rechecks the size, since a handler may remove components from this list.
    for (std::size_t i = m_Components.size(); i-- > 0;) {
        if (i < m_Components.size()) {
            m_Components[i]->Notification(component, operation);
        }
    }
}

void TComponent::Loaded() {
    m_ComponentState.Exclude(csLoading);
}

void TComponent::ReadState(TReader& reader) {
    reader.ReadData(*this);
}

void TComponent::WriteState(TWriter& writer) {
    writer.WriteData(*this);
}

// Only the root enumerates. Components that report a parent are left for that parent's
// enumeration.
void TComponent::GetChildren(const TGetChildProc& proc, TComponent* root) {
    if (root != this) {
        return;
    }
    for (const auto& c : m_Components) {
        if (!c->HasParent()) {
            proc(c.get());
        }
    }
}

std::string TComponent::BoundMethodName(std::string_view eventName) const {
    for (const auto& [event, method] : m_BoundMethods) {
        if (SameText(event, eventName)) {
            return method;
        }
    }
    return {};
}

// Replaces any binding for the event, ignoring case; an empty method name leaves the event
// unbound.
void TComponent::SetBoundMethodName(std::string_view eventName, const std::string& methodName) {
    std::erase_if(m_BoundMethods,
                  [&](const auto& entry) { return SameText(entry.first, eventName); });
    if (!methodName.empty()) {
        m_BoundMethods.emplace_back(std::string(eventName), methodName);
    }
}

} // namespace vcl
