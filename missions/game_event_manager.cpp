/*
 * Wakes the scene's quest engine, connects it to the game's events and takes it down again. Awake
 * settles the play mode first, because that decides which quests are placed, then registers the
 * manager, reads the quests and places the start ones, and sets up the achievements last.
 * OnDestroy undoes the registration, while the destructor detaches the sink, which other holders
 * may keep alive.
 */
#include "missions/game_event_manager.h"

#include <exception>
#include <string>
#include <utility>

#include "characters/player_info_manager.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/base_profile.h"
#include "missions/achievement.h"
#include "missions/qwest.h"
#include "missions/qwest_json.h"
#include "missions/qwest_profile.h"
#include "services/analytics_events.h"
#include "shop_ui/mark_for_mini_map.h"
#include "shop_ui/ui_game.h"

namespace vc {

// sink_ keeps its own hold on the GameEvent, so the destructor can still detach it after Event has
// been replaced.
GameEventManager::GameEventManager() : sink_(std::make_shared<GameEvent>(*this)) {
    Event = sink_;
}

// Only the scene settings are copied. The quest lists, achievements, handler ids and entry depth
// start at their defaults, and the sink is made new because the other one points at its own
// manager.
GameEventManager::GameEventManager(const GameEventManager& other)
    : GameBehaviour(other),
      QuestState(other),
      storeFiller(other.storeFiller),
      QwestData(other.QwestData),
      MMMark(other.MMMark),
      MapMarksListTransform(other.MapMarksListTransform),
      QwestStartTemplate(other.QwestStartTemplate),
      QwestPointTemplate(other.QwestPointTemplate),
      QwestVehiclePointTemplate(other.QwestVehiclePointTemplate),
      AchievmentsReset(other.AchievmentsReset),
      LevelsData(other.LevelsData),
      levelMode(other.levelMode),
      LevelIndex(other.LevelIndex),
      sink_(std::make_shared<GameEvent>(*this)) {
    // If other still uses its own sink, the copy uses its own too; a replacement put into
    // other.Event is shared by both.
    Event = other.Event == other.sink_ ? std::shared_ptr<IEvent>(sink_) : other.Event;
}

GameEventManager::~GameEventManager() {
    sink_->owner_ = nullptr;
}

GameEventManager* GameEventManager::Instance() {
    return instance_.GetOrFind();
}

// Looks up the manager and its Event on every call, so a replaced Event takes effect without
// registering again.
IEvent* GameEventManager::CurrentSink() {
    GameEventManager* manager = Instance();
    return manager != nullptr ? manager->Event.get() : nullptr;
}

// Must come before Awake: allQwests holds pointers into this set, and replacing it later would
// leave them behind.
void GameEventManager::UseQwests(QwestList quests) {
    qwests_ = std::move(quests);
}

GameEventManager::Entry::Entry(GameEventManager& manager) : manager_(manager) {
    ++manager_.entryDepth_;
}

GameEventManager::Entry::~Entry() {
    // Only the outermost entry runs the failures. With a delivery nested in another, the depth
    // goes 2 to 1 and nothing runs, then 1 to 0 and the queue is worked off.
    if (--manager_.entryDepth_ == 0 && !manager_.queuedFailures_.empty()) manager_.RunQueuedFailures();
}

void GameEventManager::LogMissingOnce(bool& flag, std::string_view text) {
    if (flag) return;
    flag = true;
    engine::Log::Warning(text);
}

void GameEventManager::Awake() {
    ReadMode();
    Register();
    HideStartMarks();
    const bool read = ReadQwests();
    const std::map<std::string, bool> status = QwestProfile::QwestStatus();
    // Done before any quest is placed, so whatever placing switches on stays on.
    LevelsData.DisableAll();
    if (read) PlaceStartQwests(status);
    SetUpAchievements();
}

void GameEventManager::ReadMode() {
    // Any stored value but 1 means open world, and LevelIndex then keeps its present value.
    if (PlayerPrefs::GetInt("ModeIndex") != 1) {
        levelMode = false;
        return;
    }
    levelMode = true;
    // The spelling is part of the stored key and has to match whatever writes it.
    LevelIndex = PlayerPrefs::GetInt("LevevlIndex");
}

void GameEventManager::Register() {
    // Instance() may have found this one before it woke.
    if (instance_.get() != nullptr && instance_.get() != this) return;
    instance_.KeepFirst(this);
    IEvent::SetLookup(&CurrentSink);
    QuestState::Register(this);
    if (UIGame::Instance() == nullptr) {
        LogMissingOnce(uiGameMissingLogged_,
                       "GameEventManager: no UIGame, achievements are not saved on its events");
        return;
    }
    exitHandler_ = UIGame::OnExitInMenu.Add([this] { OnExitInMenu(); });
    pauseHandler_ = UIGame::OnPausePanelOpen.Add([this] { OnPausePanelOpen(); });
}

void GameEventManager::HideStartMarks() {
    const Transform* list = MapMarksListTransform.get();
    if (list == nullptr) return;
    for (MarkForMiniMap* mark : list->gameObject()->GetComponentsInChildren<MarkForMiniMap>(true))
        mark->HideIcon();
}

bool GameEventManager::ReadQwests() {
    // A set handed in through UseQwests is kept only when QwestData is empty; otherwise the text
    // is parsed and replaces it.
    if (!QwestData.empty() || qwests_.empty()) {
        QwestList read;
        std::string error;
        if (!QwestJson::Read(QwestData, read, error)) {
            engine::Log::Error({"QwestData rejected, no quest is placed: ", error});
            return false;
        }
        // Parsing into a local list first leaves qwests_ untouched when the text is rejected.
        qwests_ = std::move(read);
    }
    allQwests.insert(allQwests.end(), qwests_.quests.begin(), qwests_.quests.end());
    return true;
}

void GameEventManager::PlaceStartQwests(const std::map<std::string, bool>& status) {
    // The first game belongs to the tutorial: no quest until it has been played or skipped.
    if (!BaseProfile::SkipTraining()) return;
    if (levelMode)
        PlaceLevelModeQwest();
    else
        PlaceOpenWorldQwests(status);
}

void GameEventManager::PlaceOpenWorldQwests(const std::map<std::string, bool>& status) {
    for (Qwest* quest : allQwests) {
        // The name's presence counts, not the stored bool. With only A in status, A is skipped, a
        // quest whose parent is A is placed, and one whose parent is B waits.
        if (status.contains(quest->Name)) continue;
        if (quest->ParentQwest != nullptr && !status.contains(quest->ParentQwest->Name)) continue;
        PlaceQuestOnMap(quest);
        LevelIndex = quest->LevelIndex;
        AnalyticsEvents::Send("Start OpenWorld : " + std::to_string(LevelIndex));
    }
}

// Places the first quest of the chosen level and stops. The saved status is not consulted here, so
// a finished level can be played again.
void GameEventManager::PlaceLevelModeQwest() {
    for (Qwest* quest : allQwests) {
        engine::Log::Info(std::to_string(quest->LevelIndex) + "   " + std::to_string(LevelIndex));
        if (quest->LevelIndex != LevelIndex) continue;
        PlaceQuestOnMap(quest);
        AnalyticsEvents::Send("Start LevelMode : " + std::to_string(LevelIndex));
        return;
    }
}

void GameEventManager::SetUpAchievements() {
    allAchievements.clear();
    activeAchievements.clear();
    for (Achievement* achievement : GetComponentsInChildren<Achievement>(true)) {
        achievement->Init();
        allAchievements.push_back(achievement);
    }
    // Saved between Init and loading, so the records read next are the start states just written.
    if (AchievmentsReset) SaveAchievements();
    LoadAchievements();
    // Sorted out after loading, because IsDone may depend on the loaded record.
    for (Achievement* achievement : allAchievements)
        if (!achievement->IsDone()) activeAchievements.push_back(achievement);
}

void GameEventManager::OnDestroy() {
    // The interface's events outlive the scene: a manager gone must not be called.
    UIGame::OnExitInMenu.Remove(exitHandler_);
    UIGame::OnPausePanelOpen.Remove(pauseHandler_);
    exitHandler_ = pauseHandler_ = 0;
    QuestState::Leave(this);
    instance_.Forget(this);
    activeAchievements.clear();
    allAchievements.clear();
}

void GameEventManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    // An exception ends this save, so the achievements after the failing one are not saved; it is
    // logged and goes no further.
    try {
        SaveAchievements();
    } catch (const std::exception& error) {
        engine::Log::Error("Printing from pa");
        engine::Log::Error(error.what());
    }
}

void GameEventManager::OnApplicationQuit() {
    try {
        SaveAchievements();
    } catch (const std::exception& error) {
        engine::Log::Error("Printing from Quit");
        engine::Log::Error(error.what());
    }
}

void GameEventManager::Coins() {
    PlayerInfoManager::SetMoney(PlayerInfoManager::Money() + 500);
}

void GameEventManager::Gems() {
    PlayerInfoManager::SetGems(PlayerInfoManager::Gems() + 10);
}

}  // namespace vc
