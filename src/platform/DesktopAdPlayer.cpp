/*
 * Plays one ad at a time: Start resets the state and may open a card, Advance adds time and
 * detects the end, and Close reports the result. Stop is the silent way out, which Start also uses
 * to drop an earlier ad.
 */
#include "platform/DesktopAdPlayer.h"

namespace tempodash {

void DesktopAdPlayer::Start(const Ad& ad) {
  Stop();
  ad_ = ad;
  showing_ = true;
  ended_ = false;
  elapsed_ = 0.0f;
  if (!ad.overlay) return;
  DesktopAdOverlay* o = DesktopAdOverlay::Open(ad.kind, ad.seconds, ad.closableAfter);
  o->onClose = [this] { Close(); };
  overlay_ = o->SelfRef<DesktopAdOverlay>();
}

void DesktopAdPlayer::Advance(float dt) {
  if (!showing_) return;
  elapsed_ += dt;
  if (DesktopAdOverlay* o = overlay_.Get()) o->SetElapsed(elapsed_);
  if (elapsed_ < ad_.seconds) return;
  const bool watched = ad_.overlay || ad_.watchedWhenUnattended;
  // ended_ keeps onEnded to one call, as a card on screen goes on advancing after the end.
  if (!ended_ && watched) {
    ended_ = true;
    if (ad_.kind == Kind::RewardedVideo && onEnded) onEnded();
  }
  // On screen the player closes the card; unattended, the ad closes at its end.
  if (!ad_.overlay) Close();
}

void DesktopAdPlayer::Close() {
  if (!showing_) return;
  const bool toTheEnd = ended_;
  // Stop comes first, so showing() is already false when the handler runs.
  Stop();
  if (onClosed) onClosed(toTheEnd);
}

void DesktopAdPlayer::Stop() {
  showing_ = false;
  if (DesktopAdOverlay* o = overlay_.Get()) o->Close();
  overlay_ = {};
}

}  // namespace tempodash
