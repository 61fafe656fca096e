#pragma once
// The configuration asset that lists the view templates (prefab templates with a View on their
// root) the UI root makes its views from; the start-up configuration names it (listViewS0).

#include "engine/core/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zarvo {

class View;

struct DataViewUI {
    // Kept with the entry; only `view` is read.
    int32_t depth = 0;
    engine::Ref<View> view;
};

class ListViewSO : public engine::Object {
public:
    ListViewSO();

    const std::vector<DataViewUI>& Views() const { return _listView; }

    std::string toolip = "All list of views in the project. You can add remove edit info views in here.";
    std::vector<DataViewUI> _listView;
};

} // namespace Zarvo
