/*
 * Starts the analytics services once and routes every event logged through the hub.
 * LogEventWithParam updates the conversion counters first, then forwards the event to Firebase,
 * and from there level starts go on to TikTok and won levels to Facebook. Facebook events need an
 * initialised SDK: until then they wait in facebookEventCache, which OnFacebookInit flushes. The
 * remaining methods hand calls to the services behind AnalyticsServices or give the current time
 * in various forms.
 */
#include "game/foundation/analytics/StatisticsController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/foundation/analytics/AnalyticsServices.h"
#include "game/foundation/analytics/FirebaseManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace game {

namespace {

// Missing parameters and a missing key both give empty text, so callers can compare the result
// directly; an absent "event_type" simply doesn't equal "show".
std::string TextOf(const std::optional<engine::AnalyticsParams>& params, std::string_view key) {
    if (!params)
        return {};
    const engine::AnalyticsValue* value = params->Find(key);
    return value ? engine::AnalyticsText(*value) : std::string();
}

/// The cached value to sum as a float; none when it is neither a number nor a number's text.
std::optional<float> ValueToSum(const engine::AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        float parsed = 0.0f;
        const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), parsed);
        // The whole text has to be a number. "2.5" gives 2.5, while "2.5x", " 2.5" and empty text
        // give none.
        if (ec != std::errc() || end != text->data() + text->size())
            return std::nullopt;
        return parsed;
    }
    if (std::holds_alternative<bool>(value))
        return std::get<bool>(value) ? 1.0f : 0.0f;
    return std::visit(
        [](const auto& number) -> std::optional<float> {
            // The visitor is compiled for each type the value can hold. The compile-time branch
            // keeps the cast away from types that can't become a float, such as the text already
            // handled above.
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(number)>>)
                return static_cast<float>(number);
            else
                return std::nullopt;
        },
        value);
}

} // namespace

// Just the copy that wins the claim starts the services, so a second hub object can't initialise
// the SDKs again.
void StatisticsController::Awake() {
    if (ClaimInstance())
        StartServices();
}

void StatisticsController::Start() {
    if (IsInstance())
        AnalyticsServices::ConsentForm().RequestConsentUpdate();
}

void StatisticsController::OnDestroy() {
    ReleaseInstance();
}

// The order matters. FirebaseManager is initialised before ReportRamSize sets a user property
// through it, and appId is filled in before the attribution reporter logs the first open. Facebook
// may finish later through its callback, and events logged meanwhile are cached.
void StatisticsController::StartServices() {
    StartFacebook();
    FirebaseManager::Initialize();
    IConversionTracker& conversion = AnalyticsServices::ConversionTracker();
    conversion.LogOpenAndRetention();
    StartTikTok();
    conversion.LoadConversionRecord();
    ReportRamSize();
    appId = appIdAndroid;
    AnalyticsServices::AttributionReporter().LogFirstOpen();
    conversion.LogSessionPostback();
    conversion.StartRevenueConfig();
}

// [SECTION] Social SDK

void StatisticsController::StartFacebook() {
    engine::IFacebookSdk* sdk = AnalyticsServices::Facebook();
    if (!sdk)
        return;
    // An SDK that is already running needs no Init, so the follow-up work is called directly;
    // otherwise the cached events would have no callback to flush them.
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
        OnFacebookInit();
        return;
    }
    // The callback may run after this object has been destroyed. It therefore captures a Ref and
    // asks for the hub again, and does nothing when that gives null.
    const engine::Ref<StatisticsController> self(this);
    sdk->Init(
        [self] {
            if (StatisticsController* hub = self.Get())
                hub->OnFacebookInit();
        },
        [](bool) {});
}

void StatisticsController::OnFacebookInit() {
    engine::IFacebookSdk* sdk = AnalyticsServices::Facebook();
    // Completion of Init is not taken as success; the SDK's own state decides. On failure the
    // cache is left as it is, so no waiting event is lost here.
    if (!sdk || !sdk->IsInitialized()) {
        engine::Log::Warning("Failed to Initialize the Facebook SDK");
        return;
    }
    engine::Log::Warning("FB.Init completed: Is user logged in? {}", sdk->IsLoggedIn());
    sdk->ActivateApp();
    // "start" is sent ahead of the cached events, although those were logged earlier. Both go out
    // only now because SendFacebookEvent doesn't check for initialisation itself.
    SendFacebookEvent("start", std::nullopt, std::nullopt);
    FlushFacebookCache();
    AnalyticsServices::AttributionReporter().FetchAppLinks();
}

// Callers make sure the SDK is initialised first. A failed send is logged and the event is not put
// back in the cache.
void StatisticsController::SendFacebookEvent(std::string_view eventName, std::optional<float> value,
                                             const std::optional<engine::AnalyticsParams>& parameters) {
    engine::IFacebookSdk* sdk = AnalyticsServices::Facebook();
    if (!sdk)
        return;
    if (const engine::Status sent = sdk->LogAppEvent(eventName, value, parameters); !sent)
        engine::Log::Error("Error sending facebook event {}", sent.ErrorMessage());
}

void StatisticsController::CacheFacebookEvent(std::string_view eventName,
                                              std::optional<engine::AnalyticsParams> parameters) {
    if (!facebookEventCache)
        facebookEventCache.emplace();
    // A repeated name takes the new parameters but keeps its old place: caching A, B and then A
    // again leaves the newer A first and B second. Values are replaced, not added up, so 1.5
    // followed by 2 sends 2.
    for (auto& [name, cached] : *facebookEventCache)
        if (name == eventName) {
            cached = std::move(parameters);
            return;
        }
    facebookEventCache->emplace_back(std::string(eventName), std::move(parameters));
}

void StatisticsController::LogEventFacebook(std::string_view eventName,
                                            std::optional<engine::AnalyticsParams> parameters) {
    engine::IFacebookSdk* sdk = AnalyticsServices::Facebook();
    if (sdk && sdk->IsInitialized())
        SendFacebookEvent(eventName, std::nullopt, parameters);
    else
        CacheFacebookEvent(eventName, std::move(parameters));
}

void StatisticsController::LogEventFacebookWithValue(std::string_view eventName, float value,
                                                     std::optional<engine::AnalyticsParams> attributes) {
    engine::IFacebookSdk* sdk = AnalyticsServices::Facebook();
    if (sdk && sdk->IsInitialized()) {
        SendFacebookEvent(eventName, value, attributes);
        return;
    }
    engine::AnalyticsParams cached = attributes ? std::move(*attributes) : engine::AnalyticsParams{};
    // The cache has no field for the value, so it travels as a parameter that FlushFacebookCache
    // takes out again. This overwrites a caller's own "value_to_add", which makes that name
    // reserved.
    cached.Set("value_to_add", value);
    CacheFacebookEvent(eventName, std::move(cached));
}

void StatisticsController::FlushFacebookCache() {
    if (!facebookEventCache)
        return;
    // The list is moved out and the cache emptied before anything is sent. An event cached during
    // the loop then starts a new list and can't disturb the one being walked.
    auto cache = std::move(*facebookEventCache);
    facebookEventCache.reset();
    for (auto& [name, parameters] : cache) {
        const engine::AnalyticsValue* valueToAdd = parameters ? parameters->Find("value_to_add") : nullptr;
        if (!valueToAdd) {
            SendFacebookEvent(name, std::nullopt, parameters);
            continue;
        }
        const std::optional<float> value = ValueToSum(*valueToAdd);
        // An event whose value can't be read as a number is dropped with an error and not sent
        // without its value; the loop goes on with the next one.
        if (!value) {
            engine::Log::Error("Error sending facebook event {}: its value to add '{}' is not a number", name,
                               engine::AnalyticsText(*valueToAdd));
            continue;
        }
        // The value has already been copied out as a float. Removing the key ends the use of
        // valueToAdd, which points into these parameters, so it must not be read after this line.
        parameters->Remove("value_to_add");
        SendFacebookEvent(name, value, parameters);
    }
}

// [SECTION] Business events SDK and device facts

void StatisticsController::StartTikTok() {
    engine::ITikTokSdk* sdk = AnalyticsServices::TikTok();
    if (!sdk)
        return;
    // The callback captures nothing and fetches the SDK again, so it doesn't depend on this hub
    // still being alive.
    sdk->Init(AnalyticsServices::TikTokAppId(), [](bool success, const std::string& message) {
        if (!success) {
            engine::Log::Error("tiktok init failed with {} msg :{}", success, message);
            return;
        }
        engine::Log::Info("tiktok init succeeded: {}", message);
        engine::ITikTokSdk* ready = AnalyticsServices::TikTok();
        if (!ready)
            return;
        const engine::Preferences* prefs = AnalyticsServices::Prefs();
        // "InstallApp" goes out while the first open isn't marked as logged, and also when there
        // are no preferences to ask. "LaunchAPP" follows after each successful start.
        if (!prefs || prefs->GetInt("first_open_logged", 0) == 0)
            (void)ready->LogEvent("InstallApp", engine::AnalyticsParams{});
        (void)ready->LogEvent("LaunchAPP", engine::AnalyticsParams{});
    });
}

void StatisticsController::ReportRamSize() {
    const int megabytes = AnalyticsServices::RamMegabytes();
    // An unknown size, zero or less, is reported as empty text, while the preference below stores
    // the raw number.
    SetUserProperty("ram_size", megabytes > 0 ? std::to_string(megabytes) : std::string());
    if (engine::Preferences* prefs = AnalyticsServices::Prefs())
        prefs->SetInt("ram_size", megabytes);
}

// [SECTION] The single entry

void StatisticsController::LogEvent(std::string_view eventId,
                                    std::optional<engine::AnalyticsParams> attributes) {
    LogEventWithParam(eventId, std::move(attributes));
}

void StatisticsController::LogEventWithParam(std::string_view eventId,
                                             std::optional<engine::AnalyticsParams> attributes) {
    IConversionTracker& conversion = AnalyticsServices::ConversionTracker();
    if (eventId == "game_start")
        conversion.CountLevelStarted();
    // Only ads actually shown are counted: "show" with "inter" adds one interstitial and "show"
    // with "reward" one rewarded ad. Other ad events change no counter but are still forwarded
    // below.
    if (eventId == "klov_ad_event" && TextOf(attributes, "event_type") == "show") {
        const std::string adType = TextOf(attributes, "ad_type");
        if (adType == "inter")
            conversion.CountInterstitialShown();
        else if (adType == "reward")
            conversion.CountRewardedShown();
    }
    // The attributes are passed without being moved because the branches below still read them.
    FirebaseManager::LogEvent(eventId, attributes);
    if (eventId == "game_start")
        if (engine::ITikTokSdk* sdk = AnalyticsServices::TikTok())
            (void)sdk->LogEvent("AchieveLevel", attributes);
    if (eventId == "game_finish") {
        // A finish without a "result" counts as "unknown" and therefore not as a win.
        const bool hasResult = attributes && attributes->Contains("result");
        if ((hasResult ? TextOf(attributes, "result") : std::string("unknown")) == "success") {
            conversion.CountLevelWon();
            LogLevelAchieved(eventId, attributes);
        }
    }
}

void StatisticsController::LogLevelAchieved(std::string_view eventId,
                                            const std::optional<engine::AnalyticsParams>& attributes) {
    // The first key present wins, in this order. With stage 3 and level 12 the event carries
    // "fb_level" as the text "3". Without any of the three keys just the error is logged.
    // LogEventFacebook may cache the event, so of several wins before the SDK is ready the last
    // one is sent.
    for (const char* key : {"stage", "level", "Level"})
        if (attributes && attributes->Contains(key)) {
            LogEventFacebook("fb_mobile_level_achieved",
                             engine::AnalyticsParams{{"fb_level", TextOf(attributes, key)}});
            return;
        }
    engine::Log::Error("stage paramter of event game_start is bogus, this should not happen {} {}", eventId,
                       attributes ? attributes->ToJson().dump() : std::string("null"));
}

void StatisticsController::SetUserProperty(std::string_view key, std::string_view value) {
    FirebaseManager::SetUserProperty(key, value);
}

void StatisticsController::LogAdRevenue(float adRevenue, const std::string& currency,
                                        const std::string& adFormat, const std::string& adSource,
                                        const std::string& biddingSource) {
    AnalyticsServices::ConversionTracker().LogAdRevenue(adRevenue, currency, adFormat, adSource,
                                                        biddingSource);
}

void StatisticsController::LogAdNetstate(const std::string& state, double delay) {
    AnalyticsServices::AttributionReporter().LogAdNetstate(state, delay);
}

void StatisticsController::LogEventAdjustAdRevenueAdmob(const std::string&, const std::string&,
                                                        const std::string&, const std::string&, double) {}

// Goes around FirebaseManager and the single entry, so no conversion counter moves and no other
// SDK sees the event. Without the service the event is dropped silently.
void StatisticsController::FireBaseLogEvenWithTryCatch(std::string_view eventName) {
    engine::IFirebaseAnalytics* service = AnalyticsServices::Firebase();
    if (!service)
        return;
    if (const engine::Status sent = service->LogEvent(eventName, {}); !sent)
        engine::Log::Warning("Failed to log analytics event '{}': {}", eventName, sent.ErrorMessage());
}

// [SECTION] Time helpers

std::int64_t StatisticsController::UTCCurrent() {
    return TimeUtils::UTCCurrent();
}

double StatisticsController::GetUTCCurrentTimeStamp(bool mill) {
    const double millis = static_cast<double>(TimeUtils::GetUTCCurrentMilliSecondsTimeStamp());
    // Seconds keep their fraction: 1500 milliseconds give 1.5.
    return mill ? millis : millis / 1000.0;
}

DateTime StatisticsController::UnixTimeStampToDateTime(std::int64_t unixSeconds) {
    return TimeUtils::LocalDateTime(unixSeconds);
}

std::string StatisticsController::GetCurrLocalDateStr() {
    const DateTime now = TimeUtils::LocalDateTime(TimeUtils::UTCCurrent());
    // Padding with zeros keeps the length fixed, as in "2024-03-05", so such dates also sort
    // correctly as text.
    return fmt::format("{:04}-{:02}-{:02}", now.year, now.month, now.day);
}

} // namespace game
