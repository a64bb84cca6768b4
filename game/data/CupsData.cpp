/*
 * Keeps the selected cup, the cup being filled and its points consistent in the store across
 * restarts and changes of cup set. The constructor reads the progression, then builds one cup per
 * style, then repairs the stored values in Validate. Afterwards ReceiveCupToUnlock or
 * DiscardCupToUnlock closes the current cup, clears the points and moves on to the next locked
 * one.
 */
#include "game/data/CupsData.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/data/CommaList.h"
#include "game/data/ConfigurationProvider.h"
#include "game/data/CupsConfiguration.h"
#include "sdk/PublisherSdk.h"

namespace game {

namespace {

std::string Key(const char* suffix) { return std::string(CupsData::KeyPrefix) + suffix; }

using State = CupData::CupDataState;

}  // namespace

CupsData::CupsData(eng::PrefsStore& store, const sdk::PublisherSdk& sdk)
    : CupsData(store, sdk, ConfigurationProvider::ObtainCupsConfig(sdk.GetGameConfig().IsNewCups())) {}

CupsData::CupsData(eng::PrefsStore& store, const sdk::PublisherSdk& sdk, const CupsConfiguration* configuration)
    : _isNewConfiguration(sdk.GetGameConfig().IsNewCups()),
      _configuration(configuration),
      _selectedCupId(store, Key(KeySelectedCup), 0),
      _cupToUnlockId(store, Key(KeyCupToUnlock), 1),
      _cupUnlockProgressPoints(store, Key(KeyCupUnlockProgress), 0) {
    const std::string& text = sdk.GetGameConfig().cupsUnlockProgression;
    _unlockProgression = ParseProgression(text);
    // The list must be filled before the cups are built: GetUnlockPointsTarget indexes it from
    // size() - 1.
    if (_unlockProgression.empty()) {
        eng::Log::Error("Unable to parse cupsUnlockProgression \"" + text + "\", using \"" +
                        DefaultUnlockProgression + "\"");
        _unlockProgression = ParseProgression(DefaultUnlockProgression);
    }

    std::vector<CupStyle> styles;
    if (configuration) styles = configuration->cups;
    if (styles.empty()) {
        eng::Log::Error(std::string("No cup styles in ") +
                        (_isNewConfiguration ? ConfigurationProvider::CupsNewConfigPath
                                             : ConfigurationProvider::CupsConfigPath) +
                        ", levels keep the plain cup");
        // Cup 0 must exist, since Validate looks it up with FindCup, which throws.
        styles.push_back(CupStyle{});
    }
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const int id = static_cast<int>(i);
        _cups.push_back(std::make_unique<CupData>(store, id, styles[i], GetUnlockPointsTarget(id)));
    }
    Validate();
}

void CupsData::Validate() {
    CupData& first = FindCup(0);
    // Cup 0 is owned from the start, which makes it a valid selection when no other cup is owned.
    if (first.GetState() != State::OWNED) first.SetState(State::OWNED);

    if (GetCupToUnlockId() >= 0) {
        // A stored id can lie outside the current set, for instance after a switch to a shorter
        // one. This test comes first because the target check throws for an unknown cup.
        if (CupData* cup = TryFindCup(GetCupToUnlockId()); !cup) {
            _cupToUnlockId.SetValue(-1);
        } else if (IsCupUnlockProgressTargetReached()) {
            // The offer of a filled cup was interrupted (the app closed on the win screen): it is the player's.
            _cupUnlockProgressPoints.SetValue(0);
            cup->SetState(State::OWNED);
            _selectedCupId.SetValue(cup->Id);
        }
    }

    if (CupData* selected = TryFindCup(GetSelectedCupId()); !selected || selected->GetState() != State::OWNED) {
        int highestOwned = 0;
        for (const auto& cup : _cups)
            if (cup->GetState() == State::OWNED) highestOwned = std::max(highestOwned, cup->Id);
        _selectedCupId.SetValue(highestOwned);
        ChooseCupToUnlockAfresh();
    }

    // A cup received just above is now the selected one, so the choice moves on from it. With -1
    // stored the search runs again, so locked cups added to the set later get picked up.
    if (GetCupToUnlockId() >= 0 && TryFindCup(GetCupToUnlockId()) && GetCupToUnlockId() != GetSelectedCupId()) return;
    ChooseCupToUnlockAfresh();
}

void CupsData::ChooseCupToUnlockAfresh() {
    // Takes the lowest locked id; owned and declined cups are passed over.
    for (const auto& cup : _cups) {
        if (cup->GetState() == State::LOCKED) {
            _cupToUnlockId.SetValue(cup->Id);
            return;
        }
    }
    _cupToUnlockId.SetValue(-1);
}

float CupsData::GetCupUnlockProgressRatio() {
    // Targets are at least 1, so the divisor is not zero; 3 points of 12 give 0.25.
    return static_cast<float>(GetCupUnlockProgressPoints()) / static_cast<float>(GetCupToUnlock().GetUnlockPointsTarget());
}

bool CupsData::IsCupUnlockProgressTargetReached(int points) {
    return points >= GetCupToUnlock().GetUnlockPointsTarget();
}

void CupsData::ReceiveCupToUnlock() {
    CupData& cup = GetCupToUnlock();
    // The state must change before the new choice, or the same cup, while still locked, could be
    // picked again.
    cup.SetState(State::OWNED);
    _selectedCupId.SetValue(cup.Id);
    _cupUnlockProgressPoints.SetValue(0);
    ChooseCupToUnlockAfresh();
}

void CupsData::DiscardCupToUnlock() {
    GetCupToUnlock().SetState(State::NOT_RECEIVED);
    _cupUnlockProgressPoints.SetValue(0);
    ChooseCupToUnlockAfresh();
}

CupData& CupsData::FindCup(int id) {
    if (CupData* cup = TryFindCup(id)) return *cup;
    throw std::out_of_range("No cup with id " + std::to_string(id));
}

CupData* CupsData::TryFindCup(int id) {
    if (id < 0 || id >= static_cast<int>(_cups.size())) return nullptr;
    return _cups[static_cast<std::size_t>(id)].get();
}

int CupsData::GetUnlockPointsTarget(int cupId) const {
    const std::size_t last = _unlockProgression.size() - 1;
    // With 1,7,12,20 cup 2 needs 12 points and cup 6 needs 20.
    const std::size_t index = cupId < 0 ? 0 : std::min(static_cast<std::size_t>(cupId), last);
    return std::max(1, _unlockProgression[index]);
}

std::vector<int> CupsData::ParseProgression(std::string_view text) {
    return ParseIntList(text).value_or(std::vector<int>{});
}

}  // namespace game
