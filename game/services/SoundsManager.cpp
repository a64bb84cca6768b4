/*
 * Turns game events into clips on the audio channels, checking the sound setting before it starts
 * one. Most game-state sounds go through PlayGameState, while the rope loop and the border break
 * set up the channel themselves. Events differ in how they treat a busy channel: some stop what is
 * playing, some give way, and the frequent ones go through PassThrottle. The _tightening flag
 * records that the rope's loop holds the channel, so that later events know whether there is a
 * loop to end.
 */
#include "game/services/SoundsManager.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "game/session/PlayContext.h"
#include "game/data/GameData.h"
#include "game/services/BallsSoundManager.h"

namespace game {

using eng::audio::AudioClip;
using eng::audio::AudioSource;

bool SoundsManager::IsSound() { return !GameData::HasInst() || GameData::Inst().GetSettings().IsSoundOn(); }

eng::Rng& SoundsManager::Random() {
    // The fixed seed gives the same sequence of draws on each run.
    static eng::Rng rng(0x50d5);
    return rng;
}

eng::Routine SoundsManager::SoundDelayWait(float time, std::function<void()> action) {
    co_await eng::wait::Seconds(time);
    if (action) action();
}

namespace {
// Every sounds manager that has been created and not yet freed, oldest first.
std::vector<SoundsManager*>& Made() {
    // Built on first use, so it exists before the first manager registers.
    static std::vector<SoundsManager*> made;
    return made;
}
}  // namespace

void SoundsManager::OnCreate() { Made().push_back(this); }

// Without this, Find would later read a freed manager.
SoundsManager::~SoundsManager() { std::erase(Made(), this); }

SoundsManager* SoundsManager::Find(const PlayContext* context, eng::Scene& scene) {
    if (context)
        if (SoundsManager* s = context->GetSoundManager()) return s;

    for (SoundsManager* s : Made()) {
        const eng::Entity& e = s->GetEntity();
        // An inactive manager or one about to be destroyed is passed over, so a younger usable one
        // in the same scene can be found.
        if (&e.GetScene() == &scene && e.ActiveInHierarchy() && !e.PendingDestroy()) return s;
    }
    return nullptr;
}

bool SoundsManager::IsBusy(const eng::Ref<AudioSource>& channel) {
    const AudioSource* source = channel.Get();
    return source && source->IsPlaying();
}

// The clip name is recorded only when something was really started; on a false return the channel
// and the name stay as they were.
bool SoundsManager::PlayGameState(AudioClip* clip, float volume, float pitch) {
    AudioSource* channel = gameStateAudioSource.Get();
    if (!channel || !clip) return false;
    channel->volume = volume;
    channel->pitch = pitch;
    channel->PlayOneShot(clip);
    _gameStateClip = clip->Name();
    return true;
}

// An idle channel lets the sound through whatever the flag says; a busy one needs the flag. The
// flags start false, so a first request on a busy channel is skipped, and the delay that sets the
// flag begins only once a request has passed.
bool SoundsManager::PassThrottle(AudioSource& channel, bool& canPlay, float minDelay, float maxDelay) {
    if (channel.IsPlaying() && !canPlay) return false;
    canPlay = false;
    bool* flag = &canPlay;  // a member: the routine dies with this component
    StartRoutine(SoundDelayWait(Random().Range(minDelay, maxDelay), [flag] { *flag = true; }));
    return true;
}

void SoundsManager::StartTighten() {
    if (!IsSound()) return;
    AudioSource* channel = gameStateAudioSource.Get();
    if (!channel || !tightenRope) return;
    channel->clip = tightenRope;
    channel->loop = true;
    channel->volume = 0.15f;
    channel->pitch = 1;
    channel->Play();
    _tightening = true;
    _gameStateClip = tightenRope->Name();
}

void SoundsManager::StopTighten() {
    // The flag keeps a late call from cutting off a rip, win or fail sound, since those clear it
    // when they take the channel.
    if (!IsSound() || !_tightening) return;
    EndTighten();
}

void SoundsManager::EndTighten() {
    _tightening = false;
    AudioSource* channel = gameStateAudioSource.Get();
    if (!channel) return;
    // PlayGameState does not touch the loop setting, so it is reset here for the sounds that
    // follow.
    channel->loop = false;
    channel->Stop();
    _gameStateClip.clear();
}

void SoundsManager::RipRope() {
    if (!IsSound()) return;
    _tightening = false;
    if (AudioSource* channel = gameStateAudioSource.Get()) channel->Stop();
    PlayGameState(spike1PartRipRope.Get(), 0.25f, 1);
}

void SoundsManager::FailureState() {
    // Gives way to whatever the channel is playing, unlike FailState, which stops it.
    if (!IsSound() || IsBusy(gameStateAudioSource)) return;
    PlayGameState(spike1PartNegativeSound.Get(), 0.5f, 1);
}

void SoundsManager::BurstBalls(bool alwaysPlay) {
    if (!IsSound()) return;
    // A ball bursting ends the squeeze: the rope's loop gives way to the burst.
    if (_tightening) EndTighten();
    // Checked after the loop has been stopped, so the squeeze itself does not keep the burst from
    // sounding.
    if (!alwaysPlay && IsBusy(gameStateAudioSource)) return;
    PlayGameState(ballsBurst.Get(), 0.4f, 1);
}

void SoundsManager::ScaleCup(int maxCount) {
    // Counted before the early return, so the pitch follows the real number of calls even when
    // some were silent.
    ++_scaleCount;
    if (!IsSound() || IsBusy(gameStateAudioSource)) return;
    // A target of 0 counts as a full cup.
    const float progress = maxCount > 0 ? static_cast<float>(_scaleCount) / static_cast<float>(maxCount) : 1.f;
    // The pitch climbs with the count: 10 of 40 gives 1.125 and 40 of 40 gives 1.5. It is not
    // capped, so 60 of 40 gives 1.75.
    PlayGameState(scaleCup.Get(), 0.05f, 1.f + 0.5f * progress);
}

void SoundsManager::WinState() {
    if (!IsSound()) return;
    _tightening = false;
    if (AudioSource* channel = gameStateAudioSource.Get()) channel->Stop();
    PlayGameState(win.Get(), 0.8f, 1);
}

void SoundsManager::FailState() {
    if (!IsSound()) return;
    _tightening = false;
    if (AudioSource* channel = gameStateAudioSource.Get()) channel->Stop();
    PlayGameState(fail.Get(), 0.5f, 1);
}

void SoundsManager::PlayBorderDestroy() {
    if (!IsSound()) return;
    AudioSource* channel = gameStateAudioSource.Get();
    if (!channel || !breakBorder) return;
    channel->clip = breakBorder;
    // Needed because StartTighten sets this same channel to loop.
    channel->loop = false;
    channel->volume = 0.5f;
    channel->pitch = 1;
    channel->Play();
    _gameStateClip = breakBorder->Name();
}

void SoundsManager::PlayArcanoid() {
    if (!IsSound()) return;
    AudioSource* channel = gameStateAudioSource.Get();
    if (!channel || !PassThrottle(*channel, _isCanPlayArcanoid, 0.01f, 0.02f)) return;
    eng::Rng& rng = Random();
    // Drawn in its own statement because C++ leaves the evaluation order of call arguments open;
    // two draws inside one call could swap values.
    const float volume = rng.Range(0.08f, 0.12f);
    PlayGameState(arcanoidSound.Get(), volume, rng.Range(0.85f, 1.15f));
}

void SoundsManager::PlayBubblesPop() {
    if (!IsSound()) return;
    AudioSource* channel = gameStateAudioSource.Get();
    if (!channel || !PassThrottle(*channel, _isCanPlayBubbles, 0.04f, 0.06f)) return;
    eng::Rng& rng = Random();
    const float volume = rng.Range(0.05f, 0.1f);
    PlayGameState(bubblesPopSound.Get(), volume, rng.Range(0.9f, 1.1f));
}

void SoundsManager::PopBalls() {
    if (!IsSound()) return;
    AudioSource* channel = defaultAudioSource.Get();
    // The clip is tested before the throttle, so a missing clip does not use up the flag or start
    // a delay.
    if (!channel || !spike2PartPuff || !PassThrottle(*channel, _isCanPlayPop, 0.01f, 0.02f)) return;
    eng::Rng& rng = Random();
    channel->pitch = rng.Range(0.9f, 1.5f);
    channel->volume = rng.Range(0.01f, 0.05f);
    channel->clip = spike2PartPuff;
    channel->PlayOneShot(spike2PartPuff.Get());
}

namespace {
// UI sounds are neither throttled nor held back by a busy channel, and they leave the source's
// volume and pitch alone.
void PlayUi(const eng::Ref<AudioSource>& channel, const eng::Ref<AudioClip>& clip) {
    if (!SoundsManager::IsSound()) return;
    if (AudioSource* source = channel.Get(); source && clip) source->PlayOneShot(clip.Get());
}
}  // namespace

void SoundsManager::PlayChestKeyCollect() { PlayUi(uiAudioSource, chestKeyCollectSound); }
void SoundsManager::PlayChestRoomShow() { PlayUi(uiAudioSource, chestRoomShow); }
void SoundsManager::PlayChestRoomAddKeys() { PlayUi(uiAudioSource, chestRoomAddKeys); }
void SoundsManager::PlayOpenChest() { PlayUi(uiAudioSource, chestRoomOpenChest); }

void SoundsManager::PlayBalls(float sqrSpeed) {
    if (!IsSound()) return;
    if (BallsSoundManager* knocks = ballsSoundManager.Get()) knocks->PlayBallSound(sqrSpeed);
}

}  // namespace game
