#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Result.h"
#include "game/foundation/model/PlayerModelLinks.h"
#include "game/records/CueSkinData.h"
#include "game/records/LevelEnums.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// A cue's icon picture: its resource path ("Art/Cue/cue_icon_cobra", drawn by an Image) and its pixel size.
struct CueSkinSprite {
    std::string path;
    int width = 0;
    int height = 0;
    bool operator==(const CueSkinSprite&) const = default;
};

/// The cue-skin catalogue, an engine data asset read from "Cue/CueSkinDataSet": the default cue, the store
/// cues, the coin cues and one unlock list per game mode whose cues are assembled from pieces. It resolves
/// cues by id (an unknown id answers the default cue), loads their icons and view templates from "Cue" once
/// each, and keeps the list of cues the player owns. While enabled it answers the player model whether a
/// store cue is bought.
class CueSkinDataSet : public engine::DataAsset {
public:
    /// The asset's name and its content file.
    static constexpr const char* kAssetName = "Cue/CueSkinDataSet";
    /// The resource folder of the icons (under "Art/") and of the view templates.
    static constexpr const char* kResourceFolder = "Cue";

    /// The running engine's catalogue, read from content when first asked for (a content error is logged
    /// and leaves an empty catalogue whose default cue is id 1000).
    [[nodiscard]] static CueSkinDataSet& Get();

    /// Replaces the authored fields from the catalogue JSON and drops everything built from them; the error
    /// names the list and the record at fault.
    [[nodiscard]] engine::Status LoadJson(const nlohmann::ordered_json& json);
    /// LoadJson of the content file kAssetName.
    [[nodiscard]] engine::Status LoadFromContent();

    /// The picture every cue view's shadow shows.
    static constexpr const char* kShadowSprite = "Art/Cue/cue_shadow";
    /// Registers the view template "Cue/<viewFileName>" of every cue of the catalogue that has none yet: a
    /// CueSkin over the shadow picture and the cue picture "Art/Cue/<viewFileName>" (tip towards +z).
    void RegisterViewTemplates();

    // [SECTION] Set by the content authors
    CueSkinData defaultData;
    std::vector<CueSkinData> iapDatas;
    std::vector<CueSkinData> coinDatas;
    std::vector<CueSkinData> normalDatas;
    std::vector<CueSkinData> targetBallDatas;
    std::vector<CueSkinData> targetPocketDatas;
    std::vector<CueSkinData> squenceDatas;
    std::vector<CueSkinData> mixedDatas;
    bool SortFresh = false;

    // [SECTION] Built at run time
    std::vector<CueSkinData> allDataLst;
    std::map<std::int32_t, CueSkinData> allDataDic;
    /// Icon by cue id; none cached when the picture could not load.
    std::map<std::int32_t, std::optional<CueSkinSprite>> spriteCache;
    /// View template path by cue id; none cached when no template has that path.
    std::map<std::int32_t, std::optional<std::string>> viewCache;
    std::map<GameMode, std::int32_t> lock_index_dic;
    std::map<GameMode, std::vector<CueSkinData>> lock_data_dic;
    std::vector<CueSkinData> got_data_lst;

    // [SECTION] Lookups
    /// True and the record for a known id; for an unknown id a warning, the default record and false.
    bool TryGetData(std::int32_t id, CueSkinData& data);
    /// The icon of the cue (the default cue's for an unknown id, with a warning), loaded once per id; false
    /// when the picture cannot load.
    bool TryGetSprite(std::int32_t id, CueSkinSprite& sprite);
    /// The view template path ("Cue/cue_view_cobra") of the cue, the same way; false when no template has it.
    bool TryGetView(std::int32_t id, std::string& viewPath);
    /// A new list of the catalogue in its order: store, coin, default, then each mode's unlock list.
    [[nodiscard]] std::vector<CueSkinData> GetAllDataList();

    // [SECTION] Ownership
    [[nodiscard]] std::int32_t GetCueGotCount();
    /// Id of the owned cue at the index, -1 outside 0..count-1.
    [[nodiscard]] std::int32_t GetGotCueIdByIndex(std::int32_t index);
    /// The owned cue at the index, none outside the range.
    [[nodiscard]] std::optional<CueSkinData> GetGotCueDataByIndex(std::int32_t index);
    /// Recomputes the owned list and the unlock positions (after pieces changed, a purchase, or a replaced
    /// save).
    void FreshCueGotStatus();
    /// The cue of the mode's unlock list now being collected and true; false when the list is all unlocked.
    bool TryGetCurrentLockCueSkinData(GameMode mode, CueSkinData& data);
    /// Pieces collected for the cue.
    [[nodiscard]] std::int32_t GetCuePiece(std::int32_t id) const;
    /// True when the cue is a store cue whose product the player has bought.
    [[nodiscard]] bool IsStoreCueBought(std::int32_t id);
    /// The unlock list of a mode as authored.
    [[nodiscard]] const std::vector<CueSkinData>& DatasOf(GameMode mode) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Loads an icon picture by resource path; none when it cannot load.
    [[nodiscard]] virtual std::optional<CueSkinSprite> LoadSprite(const std::string& path);
    /// True when a view template of that path is registered.
    [[nodiscard]] virtual bool LoadView(const std::string& path);

private:
    /// Answers the player model whether a current cue without pieces is a bought store cue.
    class OwnershipLink final : public ICueSkinOwnership {
    public:
        explicit OwnershipLink(CueSkinDataSet& set) : m_set(set) {}
        bool IsCueSkinBought(std::int32_t cueSkinId) override { return m_set.IsStoreCueBought(cueSkinId); }

    private:
        CueSkinDataSet& m_set;
    };

    void EnsureBuilt();
    void EnsureGotStatus();
    void freshCueGotStatus();

    bool m_built = false;
    bool m_gotFresh = false;
    OwnershipLink m_link{*this};
};

} // namespace game
