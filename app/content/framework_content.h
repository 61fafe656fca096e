#pragma once
// The framework's content: its start-up configuration, the view list the UI root spawns from and
// the localisation table, registered as resources.

#include <memory>
#include <string_view>

namespace Zarvo {
struct ConfigInit;
}

namespace lanesplit {

// The resource path of the view list, and that of the localisation table.
inline constexpr std::string_view kViewListPath = "Configs/ListViewSO";
inline constexpr std::string_view kLocalizationPath = "Localization/Localization";

// Registers the localisation table (the content folder's Localization/Localization.csv, read when
// first loaded) in the current Runtime's resources.
void RegisterFrameworkContent();

// The start-up configuration of the framework root in the first scene; its view list is also
// registered as a resource.
std::shared_ptr<Zarvo::ConfigInit> MakeStartupConfig();

} // namespace lanesplit
