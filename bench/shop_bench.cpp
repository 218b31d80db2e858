// One ammunition save: SetBIValue with 50 bought items in the coins store and 10 in the gems store,
// which writes all four arrays. Goal (Release): at most 0.5 ms median. Runs against a preference
// store in a temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/base_profile.h"
#include "shop_ui/shop_manager.h"

namespace {

void BM_ShopAmmoSave(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vc-shop-bench";
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
    engine::DataFolder::SetPath(folder.string());
    vc::ShopManager::ForgetLoaded();
    for (int id = 1; id <= 50; ++id) vc::ShopManager::SetBIValue(id, id * 3);
    std::vector<int> gems(10);
    for (int i = 0; i < 10; ++i) gems[static_cast<size_t>(i)] = 100 + i;
    vc::BaseProfile::StoreArray(gems, vc::ShopManager::GemsBoughtItemsKeys);
    vc::BaseProfile::StoreArray(gems, vc::ShopManager::GemsBoughtItemsValues);
    vc::ShopManager::ForgetLoaded();
    vc::ShopManager::LoadBI();

    int rounds = 0;
    for (auto _ : state) vc::ShopManager::SetBIValue(25, ++rounds % 200);

    vc::ShopManager::ForgetLoaded();
    engine::PlayerPrefs::Close();
    engine::DataFolder::SetPath("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ShopAmmoSave)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
