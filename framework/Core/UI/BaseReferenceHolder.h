#pragma once
// The component that answers named-reference lookups for the objects of a template. Its entries
// (DataRefs) are set on the template; when it wakes, or at the first lookup, they are sorted into
// object references and value references by name.

#include "framework/Core/UI/IReferenceHolder.h"
#include "framework/Core/UI/RefData.h"

#include "engine/core/behaviour.h"
#include "engine/core/boxed.h"
#include "engine/core/color.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zarvo {

class BaseReferenceHolder : public engine::Behaviour, public IReferenceHolder {
public:
    // Names in the order their entries came; a name appears once in each.
    template <typename V>
    using NamedList = std::vector<std::pair<std::string, V>>;

    engine::Object* GetRefObject(std::string_view name, bool isLog) override;
    void Foreach(const Visitor& deal) override;
    // The value stored under the name as a float, 0 when it is missing; no set-up runs.
    float GetValue(std::string_view name) const;
    // The value stored under the name as a colour, white when it is missing; no set-up runs.
    engine::Color GetColor(std::string_view name) const;

    void Awake() override;
    void OnDestroy() override;

    NamedList<engine::Ref<engine::Object>> objectRefs;
    NamedList<engine::Boxed> valueRefs;
    std::vector<RefData> DataRefs;
    bool hasInit = false;

private:
    // Fills the lists once. A repeated name is a fault of the template: the set-up stops there
    // with an ArgumentException and keeps the entries before it.
    void CheckInit();
};

} // namespace Zarvo
