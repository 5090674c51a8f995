#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The three boosters a player can spend in a level.
enum class PropId : std::int32_t {
    Hold = 100, ///< pick up the cue ball and put it elsewhere before the shot
    Aim = 101,  ///< a longer guide line for the shot
    Back = 102, ///< undo the last shot
};

/// One catalogue entry of a prop; an all-zero record stands for an id the catalogue does not hold.
struct PropData {
    std::int32_t Id = 0;
    /// Display name, also the prop's name in analytics.
    std::string Name;
    /// Sprite resource paths: the icon of the button and the purchase popup, and the catalogue's second one.
    std::string Icon;
    std::string IconDisable;
    /// Normal progress level from which the prop can be used.
    std::int32_t UnlockLevel = 0;
    /// Shown in the purchase popup, without leading and trailing white space.
    std::string Desc;
    /// Spare parameter carried in the catalogue.
    float Para1 = 0.0f;
    /// Coins of one purchase, and the props one purchase adds.
    std::int32_t Cost = 0;
    std::int32_t BoughtCnt = 0;

    /// Removes leading and trailing white space from the description.
    void TrimDesc();

    /// Reads a row object (keys matched exactly, then ignoring case); the description comes trimmed. The
    /// error names the bad field.
    [[nodiscard]] static engine::Result<PropData> FromJson(const nlohmann::ordered_json& json);

    friend bool operator==(const PropData&, const PropData&) = default;
};

/// The prop catalogue (a shared data asset): the entries in the authors' order and the map by id built from
/// them once (a later entry for the same id replaces an earlier one). An asset named after the packaged
/// catalogue reads it when it is loaded.
class PropDataSet : public engine::DataAsset {
public:
    /// Resource the catalogue is read from, and the asset name of the default scene wiring.
    static constexpr const char* kResourcePath = "Prop/PropDataSet";

    /// The catalogue as the content authors set it; unset until set or loaded.
    std::optional<std::vector<PropData>> propDatas;
    /// The entries by id; built once from propDatas.
    std::optional<std::map<std::int32_t, PropData>> propDataDic;

    /// Reads {"propDatas": [rows]}; the error names the bad row.
    [[nodiscard]] static engine::Result<std::vector<PropData>> Parse(const nlohmann::ordered_json& json);
    /// Replaces the catalogue with the packaged resource at the path; the error names the path.
    [[nodiscard]] engine::Status LoadFromResource(std::string_view path);
    /// Replaces the catalogue (as the authors edit it) and builds the map again.
    void SetPropDatas(std::vector<PropData> datas);

    /// True and a copy of the entry; false and the all-zero record for an id not held, with no message.
    [[nodiscard]] bool TryGetPropData(std::int32_t id, PropData& propData) const;
    /// The catalogue in the authors' order (`Lst`: a list); empty while unset.
    [[nodiscard]] const std::vector<PropData>& GetPropDataLst() const;

protected:
    /// Reads the packaged catalogue when the asset carries its name and nothing was set, then builds the map.
    void OnEnable() override;

private:
    /// Builds the map when the catalogue is set and the map is not yet built.
    void BuildDictionary();
};

} // namespace game
