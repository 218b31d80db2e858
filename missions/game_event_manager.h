#pragma once
// GameEventManager: the game scene's quest engine and the one receiver of game events. When it wakes it
// reads the quest list (QwestData), places the quests that may be played as start triggers on the map
// and sets up the achievements. It starts a quest when the player walks into its trigger, fails and
// resolves quests, saves which quests are done, queues the follow-ups for the level-start countdown,
// keeps the quest arrow and the minimap mark on the marked quest and saves the achievements on pause
// and quit. Its nested sink GameEvent hands every event at once to the current task of each active
// quest (only the running time quest's while one runs) and to each unfinished achievement.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/quest_state.h"
#include "engine/prelude.h"
#include "framework/i_event.h"
#include "framework/scene_instance.h"
#include "missions/levels_data_handler.h"
#include "missions/qwest_list.h"

namespace vc {

class Achievement;
class MarkForMiniMap;
class Qwest;
class QwestPoint;
class QwestStart;
class QwestVehiclePoint;
class UniversalReward;

class GameEventManager : public GameBehaviour, public QuestState {
public:
    // The sink: each event goes, before the call returns, to the receivers its kind names, each
    // working on a copy of the receiver list taken when the delivery begins.
    class GameEvent : public IEvent {
    public:
        explicit GameEvent(GameEventManager& owner) : owner_(&owner) {}

        // `action(quest)` for each quest of a copy of ActiveQwests that may hear events now (every one,
        // or only the running time quest).
        template <class QwestAction>
        void ByPass(QwestAction&& action);
        // `action(achievement)` for each achievement of a copy of activeAchievements.
        template <class AchievementAction>
        void ByByPass(AchievementAction&& action);

        void PlayerDeadEvent(DethType cause) override;
        void NpcKilledEvent(engine::Vector3 position, Faction npcFaction, HitEntity* victim,
                            HitEntity* killer) override;
        void PickedQwestItemEvent(engine::Vector3 position, QwestPickupType pickupType,
                                  BaseTask* relatedTask) override;
        void PointReachedEvent(engine::Vector3 position, BaseTask* task) override;
        void PointReachedByVehicleEvent(engine::Vector3 position, BaseTask* task,
                                        DrivableVehicle* vehicle) override;
        void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
        void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
        void PickUpCollectionEvent(std::string_view collectionName) override;
        void GetLevelEvent(int level) override;
        void GetShopEvent() override;
        void VehicleDrawingEvent(DrivableVehicle* vehicle) override;
        void BuyItemEvent(GameItem* item) override;

    private:
        friend class GameEventManager;
        // Null once the manager is gone: a sink kept past it drops every event.
        GameEventManager* owner_;
        // Reused copies, one per nesting depth: a delivery allocates only the first time it reaches a
        // depth or a longer list.
        std::vector<std::vector<Qwest*>> qwestCopies_;
        std::vector<std::vector<Achievement*>> achievementCopies_;
        int qwestDepth_ = 0;
        int achievementDepth_ = 0;
    };

    GameEventManager();
    // A copy has a sink of its own (or shares a replaced one) and no quests until it wakes.
    GameEventManager(const GameEventManager& other);
    GameEventManager& operator=(const GameEventManager&) = delete;
    ~GameEventManager() override;

    // The scene's manager, looked up in the scene when unset; null when there is none.
    static GameEventManager* Instance();

    // Shown by the purchase task; nothing here hides it.
    Ref<GameObject> storeFiller;
    // The game-wide event sink: this manager's GameEvent unless replaced.
    std::shared_ptr<IEvent> Event;
    // The quest list as the quest document's text, read when the manager wakes.
    std::string QwestData;
    // The minimap mark following the marked quest's target; the parent of the quests' start marks
    // (child MMMarkId is a quest's mark).
    Ref<MarkForMiniMap> MMMark;
    Ref<Transform> MapMarksListTransform;
    // Pool templates of the trigger volumes.
    Ref<QwestStart> QwestStartTemplate;
    Ref<QwestPoint> QwestPointTemplate;
    Ref<QwestVehiclePoint> QwestVehiclePointTemplate;

    // The quest the arrow, the minimap mark and the route line follow; may be null.
    Qwest* MarkedQwest = nullptr;
    // The running time quest, or null.
    Qwest* CurrentTimeQwest = nullptr;
    // Set while a massacre task runs: task dialogs, quest choice and vehicle interactions are refused.
    bool MassacreTaskActive = false;
    // Scene switch: every achievement is stored in its start state before the records are loaded.
    bool AchievmentsReset = false;

    std::vector<Achievement*> activeAchievements, allAchievements;
    // Started and neither failed nor resolved (start order); placed and waiting; every quest read;
    // queued for placement when the level-start countdown ends.
    std::vector<Qwest*> ActiveQwests, availableQwests, allQwests, nextQuests;
    // Scene objects with an id that quests and tasks switch on.
    LevelsDataHandler LevelsData;
    // Started from the level select, and the level being played (-1 until set).
    bool levelMode = false;
    int LevelIndex = -1;

    bool TaskSelectionAvailable() const { return !MassacreTaskActive; }
    bool TimeQwestActive() const { return CurrentTimeQwest != nullptr; }

    // Starts a quest waiting on the map; refused while a time quest runs.
    void StartQwest(Qwest* quest);
    // An active quest goes back on the map; the caller ends its countdown.
    void QwestFailed(Qwest* quest);
    // Called by the quest when its last task is done: saved, follow-ups queued, countdown, reward.
    void QwestResolved(Qwest* quest, const UniversalReward& reward);
    // Waits on the map with a start trigger and its minimap mark; nothing for a quest already on the
    // map or active.
    void PlaceQuestOnMap(Qwest* quest);
    void GenerateQwestStartPoint(Qwest* quest);
    // The level-start countdown ended: the queued follow-ups are placed.
    void CallNextQwest();
    void RefreshQwestArrow();
    void ToggleQwestMark(Qwest* quest, bool on);
    void SaveAchievements();
    void LoadAchievements();
    void OnExitInMenu();
    void OnPausePanelOpen();

    // Developer actions: +500 money, +10 gems (plain sets, no VIP share).
    void Coins();
    void Gems();
    void ShowAd() {}
    void ShowTempAd() {}
    void ShowReward(bool /*value*/) {}

    // Fails an active quest once the manager's outermost call in progress (StartQwest, an event
    // delivery, Update) returns, so the call that found the fault finishes first; a time quest's
    // countdown ends with it. Queued outside those calls it runs at the next Update. Nothing is paid
    // or saved.
    void QueueQwestFailure(Qwest* quest);

    // The quest set read from QwestData (or handed in), which every quest pointer points into.
    const QwestList& Quests() const { return qwests_; }
    // Hands a ready quest set in place of QwestData (tests, tools): used when the manager wakes with
    // an empty QwestData.
    void UseQwests(QwestList quests);

    bool IsMassacreTaskActive() const override { return MassacreTaskActive; }
    void RefreshQuestArrow() override { RefreshQwestArrow(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Counts the manager's calls in progress; the outermost one runs the queued failures as it ends.
    class Entry {
    public:
        explicit Entry(GameEventManager& manager);
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        GameEventManager& manager_;
    };

    static IEvent* CurrentSink();

    void ReadMode();
    void Register();
    void HideStartMarks();
    bool ReadQwests();
    void PlaceStartQwests(const std::map<std::string, bool>& status);
    void PlaceOpenWorldQwests(const std::map<std::string, bool>& status);
    void PlaceLevelModeQwest();
    void SetUpAchievements();
    void SaveQwestDone(Qwest& quest);
    void ReplaceMarkedQwest();
    void RunQueuedFailures();
    void FollowMarkedTarget();
    MarkForMiniMap* StartMark(Qwest& quest);
    // Logs a missing scene part the first time only (`flag` remembers it).
    static void LogMissingOnce(bool& flag, std::string_view text);

    std::shared_ptr<GameEvent> sink_;
    QwestList qwests_;
    std::vector<Qwest*> queuedFailures_;
    std::vector<Qwest*> failing_;
    int entryDepth_ = 0;
    // Set while QwestFailed puts its quest back on the map.
    bool placingFailed_ = false;
    int pauseHandler_ = 0;
    int exitHandler_ = 0;
    bool uiGameMissingLogged_ = false;
    bool uiManagerMissingLogged_ = false;
    bool timerMissingLogged_ = false;
    bool markManagerMissingLogged_ = false;
    bool poolMissingLogged_ = false;

    static inline SceneInstance<GameEventManager> instance_;
};

}  // namespace vc
