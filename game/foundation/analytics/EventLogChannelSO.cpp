/*
 * Loads the event catalogue from JSON and checks raised events against it. Parsing fills
 * eventLogLst, and the first lookup afterwards builds eventLogDic from that list. RaiseLog finds
 * the event there, matches the values to the declared parameters by position and type, and passes
 * the result to the StatisticsController. An event that fails a check is logged as an error and
 * not sent.
 */
#include "game/foundation/analytics/EventLogChannelSO.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/foundation/analytics/StatisticsController.h"

#include <nlohmann/json.hpp>
#include <fmt/format.h>

namespace game {

namespace {

engine::Result<EventParamType> ParseType(const nlohmann::ordered_json& type) {
    if (type.is_number_integer())
        return static_cast<EventParamType>(type.get<int>());
    if (type.is_string()) {
        const std::string name = type.get<std::string>();
        if (name == "String")
            return EventParamType::String;
        if (name == "Int")
            return EventParamType::Int;
        if (name == "Float")
            return EventParamType::Float;
        if (name == "Double")
            return EventParamType::Double;
    }
    return engine::Error{fmt::format("unknown type {}", type.dump())};
}

engine::Result<EventLog> ParseEntry(const nlohmann::ordered_json& entry) {
    if (!entry.is_object() || !entry.contains("EventName") || !entry["EventName"].is_string())
        return engine::Error{"an entry has no text \"EventName\""};
    EventLog log;
    log.EventName = entry["EventName"].get<std::string>();
    const auto params = entry.find("EventParams");
    // A missing list is valid and describes an event without parameters.
    if (params == entry.end())
        return log;
    if (!params->is_array())
        return engine::Error{fmt::format("\"EventParams\" of '{}' is not a list", log.EventName)};
    for (const auto& param : *params) {
        if (!param.is_object() || !param.contains("key") || !param["key"].is_string() ||
            !param.contains("type"))
            return engine::Error{
                fmt::format("a parameter of '{}' lacks a text \"key\" or a \"type\"", log.EventName)};
        engine::Result<EventParamType> type = ParseType(param["type"]);
        if (!type)
            return engine::Error{fmt::format("parameter '{}' of '{}': {}", param["key"].get<std::string>(),
                                             log.EventName, type.ErrorMessage())};
        // File order is kept, because RaiseLog pairs the values with these entries by index.
        log.EventParams.push_back({param["key"].get<std::string>(), type.Value()});
    }
    return log;
}

} // namespace

engine::Result<std::vector<EventLog>> EventLogChannelSO::Parse(const nlohmann::ordered_json& root) {
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array())
        return engine::Error{"the catalogue has no \"events\" list"};
    std::vector<EventLog> logs;
    for (const auto& entry : root["events"]) {
        engine::Result<EventLog> log = ParseEntry(entry);
        // One bad entry rejects the whole catalogue, so a partly read list is never returned.
        if (!log)
            return engine::Error{log.ErrorMessage()};
        logs.push_back(std::move(log).Value());
    }
    return logs;
}

engine::Status EventLogChannelSO::LoadFromResource(std::string_view path) {
    engine::Result<nlohmann::ordered_json> json = engine::Resources::LoadJson(path);
    if (!json)
        return engine::Error{json.ErrorMessage()};
    engine::Result<std::vector<EventLog>> logs = Parse(json.Value());
    if (!logs)
        return engine::Error{
            fmt::format("Failed to load the event catalogue '{}': {}", path, logs.ErrorMessage())};
    // Reached only after a full parse, so a failed load leaves the former list and dictionary in
    // use.
    eventLogLst = std::move(logs).Value();
    // BuildDictionary only inserts or overwrites, so names missing from the new list would survive
    // without this. It also ends the life of pointers that Find returned earlier.
    eventLogDic.clear();
    m_dictionaryBuilt = false;
    return engine::Status::Success();
}

void EventLogChannelSO::OnEnable() {
    // Only the asset named after the catalogue path loads itself; under another name the list
    // stays as it is.
    if (Name() != kCataloguePath)
        return;
    if (const engine::Status loaded = LoadFromResource(Name()); !loaded)
        engine::Log::Error("{}", loaded.ErrorMessage());
}

void EventLogChannelSO::BuildDictionary() {
    if (m_dictionaryBuilt)
        return;
    for (const EventLog& log : eventLogLst)
        eventLogDic.insert_or_assign(log.EventName, log);
    m_dictionaryBuilt = true;
}

const EventLog* EventLogChannelSO::Find(std::string_view eventName) {
    BuildDictionary();
    const auto found = eventLogDic.find(eventName);
    return found == eventLogDic.end() ? nullptr : &found->second;
}

void EventLogChannelSO::RaiseLog(std::string_view eventName,
                                 const std::vector<engine::AnalyticsValue>& values) {
    const EventLog* log = Find(eventName);
    if (!log) {
        engine::Log::Error("Log Name {} not in EventLog List", eventName);
        return;
    }
    StatisticsController* hub = StatisticsController::Instance();
    if (!hub) {
        engine::Log::Error("StatisticsController Do Not Found");
        return;
    }
    // Values passed to an event without parameters are ignored, and the event is still sent.
    if (log->EventParams.empty()) {
        hub->LogEvent(log->EventName, std::nullopt);
        return;
    }
    // The counts must agree before the loop, which uses one index for both lists.
    if (values.size() != log->EventParams.size()) {
        engine::Log::Error("Raise Log {} Do Not Got Right Params!!!", eventName);
        return;
    }
    engine::AnalyticsParams params;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const EventParams& param = log->EventParams[i];
        // One mismatch drops the whole event. With Int and String declared, (int32 3, "x") passes,
        // while (double 3.0, "x") stops at the first value and nothing is sent.
        if (!param.Accepts(values[i])) {
            engine::Log::Error("Raise Log {} Need Type {} But Got Type {} : {}", param.key, param.ParamType(),
                               engine::AnalyticsTypeName(values[i]), engine::AnalyticsText(values[i]));
            return;
        }
        params.Set(param.key, values[i]);
    }
    engine::Log::Debug("UpLoading Event {}", log->EventName);
    engine::Log::Debug("**********   Event Params   **********");
    for (const auto& [key, value] : params)
        engine::Log::Debug("{}: {}", key, engine::AnalyticsText(value));
    engine::Log::Debug("**********   Event Params   **********");
    // The parameters are moved away here, so the debug loop that reads them has to stay above.
    hub->LogEvent(log->EventName, std::move(params));
}

} // namespace game
