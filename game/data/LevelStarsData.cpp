/*
 * Passes the store and key prefix to the dictionary, whose callbacks keep using that store, so it
 * must outlive this object.
 */
#include "game/data/LevelStarsData.h"

namespace game {

LevelStarsData::LevelStarsData(eng::PrefsStore& store, std::string prefsKey) : _levelStars(store, std::move(prefsKey)) {}

}  // namespace game
