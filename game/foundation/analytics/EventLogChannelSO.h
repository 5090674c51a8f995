#pragma once

#include "engine/core/Result.h"
#include "game/foundation/EventChannelSO.h"
#include "game/foundation/analytics/EventLog.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The game's analytics event catalogue, a shared data asset (the `SO` suffix): each event's name and typed
/// parameters. Raising an event checks the values against its entry and hands a named parameter dictionary to
/// the analytics hub; a value that does not fit drops the whole event with a logged error.
class EventLogChannelSO : public EventChannelBaseSO {
public:
    /// The content path and asset name of the packaged catalogue.
    static constexpr const char* kCataloguePath = "Analytics/EventCatalogue";

    /// The catalogue as authored.
    std::vector<EventLog> eventLogLst;

    /// Raises one catalogue event with its values in declared order.
    void RaiseLog(std::string_view eventName, const std::vector<engine::AnalyticsValue>& values);

    /// The entry of that name (the last one authored under it), else null.
    [[nodiscard]] const EventLog* Find(std::string_view eventName);

    /// Reads a catalogue: {"events": [{"EventName": ..., "EventParams": [{"key": ..., "type": 0..3 or
    /// "String" / "Int" / "Float" / "Double"}]}]}. The error names the bad entry.
    [[nodiscard]] static engine::Result<std::vector<EventLog>> Parse(const nlohmann::ordered_json& root);
    /// Replaces the catalogue with the packaged resource at the path; the error names the path.
    [[nodiscard]] engine::Status LoadFromResource(std::string_view path);

protected:
    /// An asset named after a packaged catalogue loads it.
    void OnEnable() override;

private:
    void BuildDictionary();

    std::map<std::string, EventLog, std::less<>> eventLogDic;
    bool m_dictionaryBuilt = false;
};

} // namespace game
