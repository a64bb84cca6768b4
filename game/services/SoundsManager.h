#pragma once
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/geometry/Rng.h"
#include "engine/routines/Routine.h"

namespace eng {
class Scene;
}

namespace game {

class BallsSoundManager;
class PlayContext;

// The game's sound events on three channels: the game-state channel (lasso, burst, cup, result and
// mechanics), the default channel (ball pops) and the UI channel (chest room). Frequent sounds are
// throttled: while their channel is busy they repeat at most once per short random delay. Nothing
// plays while the player has switched sound off.
class SoundsManager : public eng::Component {
public:
    eng::Ref<BallsSoundManager> ballsSoundManager;
    eng::Ref<eng::audio::AudioSource> gameStateAudioSource;
    eng::Ref<eng::audio::AudioSource> defaultAudioSource;
    eng::Ref<eng::audio::AudioSource> uiAudioSource;
    eng::Ref<eng::audio::AudioClip> tightenRope, ballsBurst, spike1PartNegativeSound, spike1PartRipRope,
        spike2PartPuff, win, fail, scaleCup, breakBorder, arcanoidSound, bubblesPopSound, chestKeyCollectSound,
        chestRoomShow, chestRoomAddKeys, chestRoomOpenChest;

    template <class B>
    static void Describe(B& b) {
        b.Field("ballsSoundManager", &SoundsManager::ballsSoundManager)
            .Field("gameStateAudioSource", &SoundsManager::gameStateAudioSource)
            .Field("defaultAudioSource", &SoundsManager::defaultAudioSource)
            .Field("uiAudioSource", &SoundsManager::uiAudioSource)
            .Field("tightenRope", &SoundsManager::tightenRope)
            .Field("ballsBurst", &SoundsManager::ballsBurst)
            .Field("spike1PartNegativeSound", &SoundsManager::spike1PartNegativeSound)
            .Field("spike1PartRipRope", &SoundsManager::spike1PartRipRope)
            .Field("spike2PartPuff", &SoundsManager::spike2PartPuff)
            .Field("win", &SoundsManager::win)
            .Field("fail", &SoundsManager::fail)
            .Field("scaleCup", &SoundsManager::scaleCup)
            .Field("breakBorder", &SoundsManager::breakBorder)
            .Field("arcanoidSound", &SoundsManager::arcanoidSound)
            .Field("bubblesPopSound", &SoundsManager::bubblesPopSound)
            .Field("chestKeyCollectSound", &SoundsManager::chestKeyCollectSound)
            .Field("chestRoomShow", &SoundsManager::chestRoomShow)
            .Field("chestRoomAddKeys", &SoundsManager::chestRoomAddKeys)
            .Field("chestRoomOpenChest", &SoundsManager::chestRoomOpenChest);
    }

    // The player's sound setting (on when there is no player data).
    static bool IsSound();
    // Random draws of sounds (pitch, volume, clip, throttle delay) come from their own generator: which
    // sounds play (the sound setting, a channel still busy) never changes the random numbers of the play.
    static eng::Rng& Random();
    // Waits time seconds, then calls the action; start it on the caller's component.
    static eng::Routine SoundDelayWait(float time, std::function<void()> action);

    // The context's, else the first live one made in the scene (no search of the scene).
    static SoundsManager* Find(const PlayContext* context, eng::Scene& scene);


    SoundsManager() = default;
    ~SoundsManager() override;
    void OnCreate() override;

    void StartTighten();
    void StopTighten();
    void RipRope();
    void FailureState();
    void BurstBalls(bool alwaysPlay);
    void ScaleCup(int maxCount);
    void WinState();
    void FailState();
    void PlayBorderDestroy();
    void PlayArcanoid();
    void PlayBubblesPop();
    void PopBalls();
    void PlayChestKeyCollect();
    void PlayChestRoomShow();
    void PlayChestRoomAddKeys();
    void PlayOpenChest();
    void PlayBalls(float sqrSpeed);

    int GetScaleCount() const { return _scaleCount; }
    // The clip the game-state channel last started ("" before any and once the tighten loop stopped).
    const std::string& GetGameStateClip() const { return _gameStateClip; }

private:
    // Plays once on the game-state channel at the volume and pitch; false without channel or clip.
    bool PlayGameState(eng::audio::AudioClip* clip, float volume, float pitch);
    // The throttle of one frequent sound: false when it must be skipped; otherwise clears the flag and
    // starts the delay that sets it again.
    bool PassThrottle(eng::audio::AudioSource& channel, bool& canPlay, float minDelay, float maxDelay);
    static bool IsBusy(const eng::Ref<eng::audio::AudioSource>& channel);
    void EndTighten();

    bool _isCanPlayPop = false;
    bool _isCanPlayArcanoid = false;
    bool _isCanPlayBubbles = false;
    int _scaleCount = 0;
    bool _tightening = false;  // the rope's loop runs on the game-state channel
    std::string _gameStateClip;
};

}  // namespace game
