#include "game/foundation/CloudCopyJudgement.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {

constexpr const char* kVersionKey = "data_version";
constexpr const char* kDeviceUuidKey = "device_uuid";

/// The dictionaries compared as content: member order and "device_uuid" do not count.
bool SameContent(const SaveDictionary& a, const SaveDictionary& b) {
    auto plain = [](const SaveDictionary& d) {
        nlohmann::json out =
            nlohmann::json::parse(d.dump(-1, ' ', false, SaveDictionary::error_handler_t::replace));
        out.erase(kDeviceUuidKey);
        return out;
    };
    return plain(a) == plain(b);
}

/// Why a versioned cloud copy cannot be judged or adopted; success when it can.
engine::Status CheckCopy(const SaveDictionary& cloud, const CloudCopyCheck& check) {
    if (!ReadChangeCounter(cloud.at(kVersionKey)))
        return engine::Error{"\"data_version\" is not a non-negative 64-bit integer"};
    auto device = cloud.find(kDeviceUuidKey);
    if (device == cloud.end() || !device->is_string())
        return engine::Error{"\"device_uuid\" is missing or not a text"};
    for (const char* key : {"id_platform", "id_str"})
        if (auto it = cloud.find(key); it != cloud.end() && !it->is_string())
            return engine::Error{std::string("\"") + key + "\" is not a text"};
    if (auto it = cloud.find("savedTime"); it != cloud.end() && !it->is_number_integer())
        return engine::Error{"\"savedTime\" is not an integer"};
    if (check)
        return check(cloud);
    return {};
}

} // namespace

std::optional<std::int64_t> ReadChangeCounter(const SaveDictionary& value) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                   ? std::optional<std::int64_t>(value.get<std::int64_t>())
                   : std::nullopt;
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
        return value.get<std::int64_t>();
    return std::nullopt;
}

CloudVerdict JudgeCloudCopy(const SaveDictionary& local, const SaveDictionary& cloud,
                            std::string_view deviceUuid, bool someoneListens, const CloudCopyCheck& check) {
    if (!cloud.is_object() || !cloud.contains(kVersionKey))
        return {.kind = CloudVerdictKind::ResumeUploads};
    if (auto usable = CheckCopy(cloud, check); !usable.Ok())
        return {.kind = CloudVerdictKind::Unusable, .reason = usable.ErrorMessage()};
    const std::int64_t cloudVersion = *ReadChangeCounter(cloud.at(kVersionKey));
    auto localVersionIt = local.find(kVersionKey);
    if (localVersionIt == local.end()) {
        if (local.size() > 2)
            return {.kind = CloudVerdictKind::HoldBack,
                    .cloudVersion = cloudVersion,
                    .reason =
                        "the local save has " + std::to_string(local.size()) + " entries but no version"};
        return {.kind = CloudVerdictKind::AdoptQuietly, .cloudVersion = cloudVersion};
    }
    const std::int64_t localVersion = ReadChangeCounter(*localVersionIt).value_or(0);
    const bool otherDevice = cloud.at(kDeviceUuidKey).get<std::string>() != deviceUuid;
    // Equal versions from another device are only the same save when their content agrees.
    const bool conflict = localVersion < cloudVersion || (localVersion != cloudVersion && otherDevice) ||
                          (localVersion == cloudVersion && otherDevice && !SameContent(local, cloud));
    CloudVerdict verdict{.localVersion = localVersion, .cloudVersion = cloudVersion};
    if (!conflict)
        verdict.kind = CloudVerdictKind::UploadLocal;
    else if (someoneListens)
        verdict = {.kind = CloudVerdictKind::AskPlayer,
                   .version = std::max(localVersion, cloudVersion),
                   .localVersion = localVersion,
                   .cloudVersion = cloudVersion};
    else
        verdict.kind = CloudVerdictKind::ReplaceLocal;
    return verdict;
}

} // namespace game
