/*
 * Loads the table of stat values from JSON and answers what a stat is worth at its current level.
 * Shared reads the file on its first call and hands out that one list afterwards, with FromJson
 * doing the parsing and checking. Levels and bonuses do not come from the file: they start at 0
 * and are written into the records later, which makes the shared list changeable state.
 */
#include "characters/stats/upgrade_list.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/json_reader.h"
#include "engine/storage/json_value.h"
#include "engine/storage/text_file.h"

namespace vc {

// A level of 7 reads values[5]. The bonus is added after the clamp and has no limit here, so 200
// with a bonus of 10 gives 210.
float StatsMas::ActualValue() const {
    const int level = std::clamp(SpentPoints, 0, LevelCount - 1);
    return values[static_cast<std::size_t>(level)] + bonusvalue;
}

StatsMas* UpgradeList::GetStatMas(StatsList typeStat) {
    if (!m_Details) return nullptr;
    for (StatsMas& record : *m_Details) {
        if (record.stat == typeStat) return &record;
    }
    return nullptr;
}

const StatsMas* UpgradeList::GetStatMas(StatsList typeStat) const {
    return const_cast<UpgradeList*>(this)->GetStatMas(typeStat);
}

void UpgradeList::ResetBonusValues() {
    if (!m_Details) return;
    for (StatsMas& record : *m_Details) record.bonusvalue = 0.0f;
}

bool UpgradeList::FromJson(const std::string& text, UpgradeList& out, std::string& error) {
    engine::JsonValue root;
    if (!engine::JsonReader::Parse(text, root, error)) return false;
    const engine::JsonValue* stats = root.isObject() ? root.Find("stats") : nullptr;
    if (stats == nullptr || !stats->isArray()) {
        error = "no \"stats\" array";
        return false;
    }
    // Records gather in a local vector and reach out only at the end, so a failure partway leaves
    // the caller's list as it was.
    std::vector<StatsMas> records;
    for (const engine::JsonValue& item : stats->items()) {
        const engine::JsonValue* stat = item.Find("stat");
        const engine::JsonValue* values = item.Find("values");
        StatsMas record;
        // Checked before the values, because the later messages call stat->asString().
        if (stat == nullptr || !stat->isString() || !kStatsListMembers.Find(stat->asString(), record.stat)) {
            error = "a record without a known \"stat\"";
            return false;
        }
        // Exactly one entry for each level, so the loop below cannot run past the end of either
        // array.
        if (values == nullptr || !values->isArray() || values->items().size() != StatsMas::LevelCount) {
            error = "\"" + stat->asString() + "\" has not six \"values\"";
            return false;
        }
        for (std::size_t i = 0; i < StatsMas::LevelCount; ++i) {
            const engine::JsonValue& v = values->items()[i];
            if (!v.isNumber()) {
                error = "\"" + stat->asString() + "\" has a value that is not a number";
                return false;
            }
            record.values[i] = static_cast<float>(v.asDouble());
        }
        const engine::JsonValue* name = item.Find("name");
        record.name = name != nullptr && name->isString() ? name->asString() : stat->asString();
        records.push_back(std::move(record));
    }
    std::vector<int> levels;
    // Optional: without the key, levels stays empty, and the table in out is emptied too.
    if (const engine::JsonValue* table = root.Find("levelPerStatLevel")) {
        if (!table->isArray()) {
            error = "\"levelPerStatLevel\" is not an array";
            return false;
        }
        for (const engine::JsonValue& v : table->items()) {
            if (!v.isInteger()) {
                error = "\"levelPerStatLevel\" holds a value that is not a whole number";
                return false;
            }
            levels.push_back(static_cast<int>(v.asInteger()));
        }
    }
    out.m_Details = std::move(records);
    out.levelPerStatLevel = std::move(levels);
    return true;
}

UpgradeList& UpgradeList::Shared() {
    // The initialiser runs once, on the first call. The list is never deleted, so references to it
    // hold until the program ends.
    static UpgradeList* shared = [] {
        auto* list = new UpgradeList();
        // Present but empty, so lookups find no record when the file cannot be read.
        list->m_Details.emplace();
        const std::string path = std::string(VANTAGE_CONTENT_DIR) + "/data/UpgradeList.json";
        std::string text;
        std::string error;
        if (!engine::TextFile::ReadAll(path, text)) {
            engine::Log::Error("UpgradeList: cannot read " + path + "; every stat reads 0");
        } else if (!FromJson(text, *list, error)) {
            engine::Log::Error("UpgradeList: " + path + " is not an upgrade list (" + error +
                               "); every stat reads 0");
            list->m_Details.emplace();
        }
        return list;
    }();
    return *shared;
}

}  // namespace vc
