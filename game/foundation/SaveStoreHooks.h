#pragma once

#include "game/foundation/LocalSaveCodec.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {

/// Where the save store reports its analytics events (event name, parameters).
class IAnalyticsEvents {
public:
    virtual ~IAnalyticsEvents() = default;
    virtual void LogEvent(const std::string& name,
                          const std::map<std::string, nlohmann::json>& parameters) = 0;
};

/// Lets the player pick the local or the cloud copy after a conflict; exactly one action runs, once.
class ICloudChoiceDialog {
public:
    virtual ~ICloudChoiceDialog() = default;
    virtual void ShowChooseData(const std::string& userId, const SaveDictionary& local,
                                const SaveDictionary& cloud, std::function<void()> keepLocal,
                                std::function<void()> keepCloud) = 0;
};

/// The choice used until a dialog is installed: keeps the local copy at once.
class KeepLocalChoice final : public ICloudChoiceDialog {
public:
    void ShowChooseData(const std::string&, const SaveDictionary&, const SaveDictionary&,
                        std::function<void()> keepLocal, std::function<void()>) override {
        keepLocal();
    }
};

/// The legacy preference data copied into the save store on the first start, in its order.
class ILegacyDataSource {
public:
    virtual ~ILegacyDataSource() = default;
    [[nodiscard]] virtual std::vector<std::pair<std::string, nlohmann::json>>
    GetLegacyRemoteDataDictionary() = 0;
};

/// A multicast notification; handlers run in the order added.
template <typename... Args> class SaveEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint32_t;

    Id Add(Handler handler) {
        m_handlers.emplace_back(m_next, std::move(handler));
        return m_next++;
    }
    void Remove(Id id) {
        std::erase_if(m_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    [[nodiscard]] bool HasHandlers() const { return !m_handlers.empty(); }
    void Raise(Args... args) const {
        auto handlers = m_handlers;
        for (const auto& entry : handlers)
            entry.second(args...);
    }

private:
    std::vector<std::pair<Id, Handler>> m_handlers;
    Id m_next = 1;
};

} // namespace game
