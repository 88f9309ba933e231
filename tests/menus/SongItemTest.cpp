// A song row's preview (built in, stored, downloaded; one at a time, the main
// music paused meanwhile) and its cover (built in, stored, downloaded, broken).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <stb_image_write.h>

#include "core/EventManager.h"
#include "core/Settings.h"
#include "data/PlayerLocalData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/FileUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/web/NetworkReachability.h"
#include "net/DownloadFileMac.h"
#include "tests/support/LocalContentServer.h"
#include "tests/support/SongListFixture.h"
#include "ui/SongListArt.h"
#include "ui/TipPanel.h"

namespace tempodash::test {
namespace {

std::string Png(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 200);
  std::string out;
  stbi_write_png_to_func(
      [](void* c, void* d, int n) { static_cast<std::string*>(c)->append(static_cast<char*>(d), n); }, &out, w, h, 4,
      rgba.data(), w * 4);
  return out;
}

class SongItemTest : public SongListTest {
 protected:
  void SetUp() override { SongListTest::SetUp(); }
  void TearDown() override {
    DownloadMgr::DestroyInstance();
    SongListTest::TearDown();
  }
  // Frames until `done` (downloads run on real threads); false after 8 s.
  static bool Playing(SongItem* row) { return row->audioSoure.Get()->isPlaying(); }
  static std::string Icon(SongItem* row) { return row->pauseIcon.Get()->GetComponent<engine::Image>()->sprite(); }
  static std::string Cover(SongItem* row) { return row->songPic.Get()->GetComponent<engine::Image>()->sprite(); }

  LocalContentServer server;
};

TEST_F(SongItemTest, OnePreviewAtATimeWithTheMainMusicPaused) {
  SetSongs(Json::array({Song(1101, "NeonSkyline"), Song(1102, "CoralDrift"), Song(1103, "EmberRush")}));
  ASSERT_TRUE(Build(5.5f * h + 108));
  int stops = 0, plays = 0;
  list->mainMusicStop = [&] { ++stops; };
  list->mainMusicPlay = [&] { ++plays; };
  Settle();
  SongItem* first = RowOf(0);
  SongItem* second = RowOf(1);

  Tap(first, "btnListenPlay");
  EXPECT_TRUE(first->isPlay);
  EXPECT_TRUE(Playing(first));
  EXPECT_EQ(first->audioSoure.Get()->clip()->name(), "NeonSkyline");
  EXPECT_EQ(Icon(first), first->listenBtnSp[1]);
  EXPECT_NEAR(first->btnListenPlay.Get()->GetComponent<engine::Image>()->color().a, 130.0f / 255.0f, 1e-4f);
  EXPECT_EQ(stops, 1);
  // The cover spins clockwise at 30 degrees a second.
  host->StepSeconds(1.0f);
  EXPECT_NEAR(first->songPic.Get()->transform().localEulerAngles().z, 360.0f - 30.0f, 1.0f);

  Tap(second, "btnListenPlay");
  EXPECT_FALSE(first->isPlay);
  EXPECT_FALSE(Playing(first));
  EXPECT_EQ(Icon(first), first->listenBtnSp[0]);
  EXPECT_EQ(first->btnListenPlay.Get()->GetComponent<engine::Image>()->color().a, 0.0f);
  EXPECT_TRUE(second->isPlay);
  EXPECT_TRUE(Playing(second));

  Tap(second, "btnListenPlay");  // the same button again stops it
  EXPECT_FALSE(second->isPlay);
  EXPECT_EQ(plays, 2);

  // The preview ends by itself with its clip.
  Tap(first, "btnListenPlay");
  host->StepSeconds(first->audioSoure.Get()->clip()->length() + 0.2f);
  EXPECT_FALSE(first->isPlay);

  // The preview plays at the music volume, and follows it when the settings change it.
  EXPECT_FLOAT_EQ(first->audioSoure.Get()->volume(), PlayerLocalData::BgmVolume());
  PlayerLocalData::SetBgmVolume(0.2f);
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::BgmVolume, nullptr);
  for (SongItem* row : Rows()) EXPECT_FLOAT_EQ(row->audioSoure.Get()->volume(), 0.2f);

  // Opening a tab re-binds the rows, which stops a playing preview.
  Tap(first, "btnListenPlay");
  list->ShowSongList(0);
  EXPECT_FALSE(first->isPlay);
  EXPECT_FALSE(Playing(first));
}

TEST_F(SongItemTest, PreviewIsFetchedOnFirstUse) {
  auto mp3 = engine::Resources::FilePath("Songs/NeonSkyline");
  ASSERT_TRUE(mp3);
  server.Serve("/music/audition/Fresh.mp3", {*engine::FileUtil::ReadAll(*mp3)});
  server.Serve("/music/audition/Gone.mp3", {"", 404});
  SetSongs(Json::array({Song(1101, "Fresh"), Song(1102, "Gone"), Song(1103, "../Sneaky")}));
  ASSERT_TRUE(Build(5.5f * h + 108));
  Settle();

  SongItem* fresh = RowOf(0);
  Tap(fresh, "btnListenPlay");
  EXPECT_TRUE(fresh->isPlay) << "the row shows the playing state while the file comes";
  ASSERT_TRUE(host->StepUntil([&] { return Playing(fresh); }));
  EXPECT_TRUE(engine::FileUtil::Exists(SongItem::AuditionPath(*fresh->curSong)));
  EXPECT_EQ(server.Gets("/music/audition/Fresh.mp3"), 1);
  // Stored now: the next preview needs no download.
  Tap(fresh, "btnListenPlay");
  Tap(fresh, "btnListenPlay");
  EXPECT_TRUE(Playing(fresh));
  EXPECT_EQ(server.Gets("/music/audition/Fresh.mp3"), 1);

  // A name that would lead out of the preview folder never becomes a path or a fetch.
  SongItem* sneaky = RowOf(2);
  EXPECT_EQ(SongItem::AuditionPath(*sneaky->curSong), "");
  Tap(sneaky, "btnListenPlay");
  host->Step(2);
  EXPECT_FALSE(sneaky->isPlay);
  EXPECT_EQ(DownloadMgr::Instance().RunningCount() + DownloadMgr::Instance().ReadyCount(), 0u);

  // A preview the server does not have: reported at the third attempt, and the preview stops.
  SongItem* gone = RowOf(1);
  Tap(gone, "btnListenPlay");
  ASSERT_TRUE(host->StepUntil([&] { return !gone->isPlay; }));
  auto* tip = UIManager::Instance()->GetPanel<TipPanel>(UIType::TIP);
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->tipText()->text(), "The music is loading");
  EXPECT_GE(server.Gets("/music/audition/Gone.mp3") + server.Heads("/music/audition/Gone.mp3"), 3);
}

TEST_F(SongItemTest, CoversFromResourcesFilesAndTheServer) {
  ServedFile slowCover{Png(40, 40)};
  slowCover.stallAfter = 0;
  slowCover.stallMs = 300;
  server.Serve("/pictures/104.png", slowCover);
  Json songs = Json::array({Song(1001, "BuiltIn"), Song(1102, "Stored"), Song(1103, "Broken"), Song(1104, "Remote"),
                            Song(1105, "NoAddress")});
  songs[3][8] = server.Url("/pictures/104.png");
  SetSongs(songs);
  auto path = [](int songId) {
    SongData song;
    song.SetSongID(songId);
    return SongListArt::CoverFile(song.SongID());
  };
  std::filesystem::create_directories(std::filesystem::path(path(102)).parent_path());
  engine::FileUtil::WriteAtomic(path(102), Png(64, 64));
  engine::FileUtil::WriteAtomic(path(103), Png(8, 32));  // what a failed image fetch leaves
  ASSERT_TRUE(Build(5.5f * h + 108));

  EXPECT_EQ(Cover(RowOf(0)), "Pictures/1");
  SongItem* stored = RowOf(1);
  ASSERT_FALSE(stored->delectSp.empty());
  EXPECT_EQ(Cover(stored), stored->delectSp);
  auto picture = engine::Sprites::Find(stored->delectSp);
  ASSERT_TRUE(picture && picture->texture);
  EXPECT_EQ(picture->texture->width, 64);
  EXPECT_EQ(picture->texture->pixels[3], 0) << "the corner lies outside the round cover";
  EXPECT_EQ(picture->texture->pixels[(32 * 64 + 32) * 4 + 3], 200);
  EXPECT_EQ(Cover(RowOf(2)), SongListArt::kDefaultCover);
  EXPECT_FALSE(engine::FileUtil::Exists(path(103))) << "a broken stored cover is deleted to be fetched again";
  EXPECT_EQ(Cover(RowOf(4)), SongListArt::kDefaultCover);

  // Re-bound while its cover is on the way (a tab opened and closed): still one download.
  list->ShowSongList(3);
  list->ShowSongList(1);
  SongItem* remote = RowOf(3);
  EXPECT_EQ(Cover(remote), SongListArt::kDefaultCover);
  ASSERT_TRUE(host->StepUntil([&] { return !remote->delectSp.empty(); }));
  EXPECT_EQ(server.Gets("/pictures/104.png"), 1);
  EXPECT_EQ(Cover(remote), remote->delectSp);
  EXPECT_TRUE(engine::FileUtil::Exists(path(104)));

  // Re-binding frees the picture a row loaded from a file.
  const std::string old = stored->delectSp;
  list->ShowSongList(3);  // no favourites: every row unbound...
  list->ShowSongList(1);  // ...and bound again, each loading its cover anew
  EXPECT_FALSE(engine::Sprites::Exists(old));
  EXPECT_TRUE(engine::Sprites::Exists(RowOf(1)->delectSp));
}

}  // namespace
}  // namespace tempodash::test
