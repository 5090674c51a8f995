// The player model's legacy loaders: earlier installations kept every value in the preference store, some
// as JSON lists. The first-start migration reads them through GetLegacyRemoteDataDictionary.

#include "game/foundation/model/ApplicationModel.h"

#include "game/foundation/model/PreferenceLists.h"

#include <algorithm>

namespace game {

// The loaders run first and overwrite the model's own static fields; the list is then built from
// those fields. Star, fail and piece collections travel as Base64 text, or as an empty text where
// the optional holds nothing.
std::vector<std::pair<std::string, nlohmann::json>> ApplicationModel::GetLegacyRemoteDataDictionary() {
    _LoadCoin();
    _LoadCompleteCount();
    _LoadLevelStatus();
    _LoadNormalLevelStars();
    _LoadLevelFailCountLst();
    _LoadCueSkinPieceDic();
    _LoadPropStatus();

    std::vector<std::pair<std::string, nlohmann::json>> out;
    out.emplace_back(KEY_CURRENT_COIN, CurrentCoin);
    out.emplace_back(KEY_LEVEL_COMPLETE_COUNT, LevelCompleteCount);
    for (const ModeRow& row : Modes())
        out.emplace_back(row.progressKey, *row.progress);
    out.emplace_back(KEY_NORMAL_LEVEL_STAR_BITS,
                     NormalLevelStarBits ? NormalLevelStarBits->ToBase64String() : std::string());
    for (const ModeRow& row : Modes())
        out.emplace_back(row.failKey, *row.fails ? (*row.fails)->ToBase64String() : std::string());
    out.emplace_back(KEY_CUE_SKIN_PIECE_BYTES,
                     CueSkinPieceDic ? CueSkinPieceDic->ToBase64String() : std::string());
    out.emplace_back(KEY_PROP_HOLD_COUNT, PropHoldCount);
    out.emplace_back(KEY_PROP_AIM_COUNT, PropAimCount);
    return out;
}

void ApplicationModel::_LoadLife() {
    CurrentLife = GetLocalInt(KEY_CURRENT_LIFE, 5);
    LifeSaveStart = GetLocalTime(KEY_LIFE_SAVE_START, 0);
    // The default of -1 lies before any current time, so a player without a stored end has no
    // running period and ExtendedEnd adds nothing for it.
    LifeRewardEnd = GetLocalTime(KEY_LIFE_REWARD_END, -1);
    // Runs last because the refill works on the lives and times read above.
    Links().InitLife();
}

void ApplicationModel::_LoadCoin() {
    CurrentCoin = GetLocalInt(KEY_CURRENT_COIN, 0);
}

void ApplicationModel::_LoadCompleteCount() {
    LevelCompleteCount = GetLocalInt(KEY_LEVEL_COMPLETE_COUNT, 0);
}

// Every mode starts at level 1 when nothing is stored for it.
void ApplicationModel::_LoadLevelStatus() {
    for (const ModeRow& row : Modes())
        *row.progress = GetLocalInt(row.progressKey, 1);
}

// Position alone decides the level: the first pair becomes level 1, the second level 2, and x is
// not looked at. Star values 3 and 7 load as 3 and 4. An absent or unreadable text leaves an empty
// list.
void ApplicationModel::_LoadNormalLevelStars() {
    const std::string text = GetLocal(KEY_NORMAL_LEVEL_STAR_LST, "");
    std::vector<IntTuple2> pairs;
    if (!text.empty())
        pairs = preference_lists::ParseTuple2List(KEY_NORMAL_LEVEL_STAR_LST, text)
                    .value_or(std::vector<IntTuple2>{});
    // The pairs come in level order; only their star values are kept, within 0..4 (a crown is 4).
    NormalLevelStarBits.emplace(static_cast<int>(pairs.size()));
    for (const IntTuple2& pair : pairs)
        NormalLevelStarBits->Add(StarBits(std::clamp(pair.y, 0, 4)));
    // The totals are derived from the list, so they are counted again once it is complete.
    RecountStarAndCrown();
}

// The lists in memory are replaced only after the whole text has been read; an empty, null or
// unreadable text leaves them as they are.
void ApplicationModel::_LoadLevelFailCountLst() {
    const std::string text = GetLocal(KEY_LEVEL_FAIL_COUNT_LST, "");
    if (text.empty())
        return;
    auto json = nlohmann::json::parse(text, nullptr, false);
    // ParseTuple3List returns an empty list for both null and [], but only [] should clear the
    // records, so null is caught here. Malformed text is not null and goes on to the parser, which
    // logs it.
    if (json.is_null())
        return;
    auto triples = preference_lists::ParseTuple3List(KEY_LEVEL_FAIL_COUNT_LST, text);
    if (!triples)
        return;
    for (const ModeRow& row : Modes())
        *row.fails = FailDic();
    // The triple (1, 12, 3) gives mode 1 a record of 3 fails on level 12. A mode outside 0 to
    // kGameModeCount - 1 is skipped without dropping the rest.
    for (const IntTuple3& triple : *triples)
        if (triple.x >= 0 && triple.x < kGameModeCount)
            GetFailDic(triple.x).AddOrUpdate(LevelFailRecord(triple.y, triple.z));
}

void ApplicationModel::_LoadCueSkinPieceDic() {
    const std::string text = GetLocal(KEY_CUE_SKIN_PIECE_LST, "");
    std::vector<IntTuple2> pairs;
    if (!text.empty())
        pairs = preference_lists::ParseTuple2List(KEY_CUE_SKIN_PIECE_LST, text)
                    .value_or(std::vector<IntTuple2>{});
    // The dictionary is replaced even when the text is absent or unreadable, so no earlier pieces
    // survive this load.
    CueSkinPieceDic.emplace(static_cast<int>(pairs.size()));
    for (const IntTuple2& pair : pairs)
        CueSkinPieceDic->AddOrUpdate(CuePiece(pair.x, pair.y));
}

void ApplicationModel::_LoadPropStatus() {
    // A prop count that was never stored reads as 1, not 0.
    PropHoldCount = GetLocalInt(KEY_PROP_HOLD_COUNT, 1);
    PropAimCount = GetLocalInt(KEY_PROP_AIM_COUNT, 1);
    PropBackCount = GetLocalInt(KEY_PROP_BACK_COUNT, 1);
}

} // namespace game
