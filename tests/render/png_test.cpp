/*
 * Tests picture output at two levels: the PNG writer alone, by writing an image and reading it
 * back, and the --png option over whole headless runs. For a run, the text dump is turned back
 * into a page and a cursor shape, RenderPage draws them, and the pixels must equal those in the
 * file the run left. The dump and the picture thus check each other, and a wrong cell, attribute
 * or cursor fails the comparison.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "host/png_file.h"
#include "render/page_renderer.h"
#include "support/course_builder.h"
#include "support/course_run.h"
#include "support/png_reader.h"

namespace docenta::render {
namespace {

using testing::CourseDir;
using testing::ReadPng;

// The page a headless dump describes.
screen::TextPage PageOf(const testing::Dump& dump) {
  screen::TextPage page;
  // Both sides count cells from 1, and the full 80 by 25 are copied because the pictures are
  // compared whole.
  for (int y = 1; y <= 25; ++y) {
    for (int x = 1; x <= 80; ++x) page.Set(x, y, {dump.Char(x, y), dump.Attr(x, y)});
  }
  page.cursor_x = dump.cursor_x;
  page.cursor_y = dump.cursor_y;
  return page;
}

// The dump tells only whether the cursor shows; a shown one has the adapter's own lines.
screen::CursorShape ShapeOf(const testing::Dump& dump, bool mono) {
  if (!dump.cursor_visible) return {0x20, 0};
  return mono ? screen::CursorShape{12, 13} : screen::CursorShape{6, 7};
}

TEST(PngFile, WhatIsWrittenReadsBackPixelForPixel) {
  CourseDir dir;
  screen::TextPage page;
  // Opposite corners are marked, so that a shifted, flipped or cut picture can't pass.
  page.Set(1, 1, {0xC9, 0x1E});
  page.Set(80, 25, {'Z', 0x4F});
  const Image image = RenderPage(page, {6, 7}, {});
  host::WritePngFile(dir.path() + "/a.png", image);
  const std::optional<Image> back = ReadPng(dir.path() + "/a.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 720);
  EXPECT_EQ(back->height, 400);
  EXPECT_EQ(back->rgba, image.rgba);
}

TEST(PngFile, AFileThatCannotBeWrittenIsAnError) {
  CourseDir dir;
  EXPECT_THROW(host::WritePngFile(dir.path() + "/no/such/folder/a.png", Image(720, 400)),
               std::runtime_error);
}

// A small course in its own CourseDir. The constructor body can already write to dir, although it
// is declared last, because members are initialised before the body runs.
struct Course {
  Course() {
    dir.Write("COURSE.cnf", testing::ConfigBytes({}));
    dir.Write("START.chp",
              testing::TextChapter({"~Y~IFirst~N line", "|hot| word and more", "#D1", "end"}));
  }
  testing::RunResult Run(std::vector<std::string> extra, const std::string& keys = "") {
    testing::RunOptions options;
    options.extra_args = std::move(extra);
    return testing::RunHeadless(dir, "COURSE", keys, options);
  }
  std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
  CourseDir dir;
};

// The picture is the screen the dump keeps, drawn by the renderer, blinking text shown.
TEST(PngOption, TheHeadlessPictureIsTheDumpsScreenDrawn) {
  Course course;
  const testing::RunResult run = course.Run({"--png", course.Path("shot.png")});
  ASSERT_EQ(run.status, 0) << run.output;
  // Without text on the screen, the comparison below could pass on two blank pictures.
  ASSERT_NE(run.dump.Row(1).find("First"), std::string::npos) << run.dump.Row(1);
  const std::optional<Image> picture = ReadPng(course.Path("shot.png"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->rgba, RenderPage(PageOf(run.dump), ShapeOf(run.dump, false), {}).rgba);
}

TEST(PngOption, ScaleAndMonochromeLook) {
  Course course;
  ASSERT_EQ(course.Run({"--png", course.Path("big.png"), "--png-scale", "2"}).status, 0);
  const std::optional<Image> big = ReadPng(course.Path("big.png"));
  ASSERT_TRUE(big);
  // 720 by 400 pixels, doubled each way.
  EXPECT_EQ(big->width, 1440);
  EXPECT_EQ(big->height, 800);

  const testing::RunResult mono = course.Run({"--mono", "--png", course.Path("mono.png")});
  ASSERT_EQ(mono.status, 0) << mono.output;
  const std::optional<Image> picture = ReadPng(course.Path("mono.png"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->rgba,
            RenderPage(PageOf(mono.dump), ShapeOf(mono.dump, true), {true, true}).rgba);
  // This doesn't lean on the renderer being right: every pixel must have equal red, green and
  // blue. AAAAAA passes, 0000AA would fail. Alpha, the fourth byte, is left out.
  for (int i = 0; i < picture->width * picture->height; ++i) {
    const std::uint8_t* p = &picture->rgba[static_cast<std::size_t>(i) * 4];
    ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << "a colour in the monochrome picture at " << i;
  }
}

// The picture wraps the host: everything else the host does must still happen, such as the
// headless run's end of a chapter that loops without waiting.
TEST(PngOption, TheHostUnderThePictureStillEndsALoopingRun) {
  CourseDir dir;
  dir.Write("COURSE.cnf", testing::ConfigBytes({}));
  dir.Write("START.chp", testing::TextChapter({"looping", "@Q1", "#QM,L,1"}));
  testing::RunOptions options;
  options.extra_args = {"--png", dir.path() + "/loop.png"};
  const testing::RunResult run = testing::RunHeadless(dir, "COURSE", "", options);
  // The run ends with status 124 instead of 0, yet the picture must still be written and show the
  // screen of the dump.
  EXPECT_EQ(run.status, 124) << run.output;
  const std::optional<Image> picture = ReadPng(dir.path() + "/loop.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->rgba, RenderPage(PageOf(run.dump), ShapeOf(run.dump, false), {}).rgba);
}

TEST(PngOption, APictureThatCannotBeWrittenStopsTheRunBeforeItStarts) {
  Course course;
  const testing::RunResult run = course.Run({"--png", course.Path("none/shot.png")});
  EXPECT_EQ(run.status, 2);
  // A bad scale gives status 2 as well, so the message has to tell the two errors apart.
  EXPECT_NE(run.output.find("cannot write the picture file"), std::string::npos) << run.output;
}

TEST(PngOption, AScaleOutOfRangeIsAUsageError) {
  Course course;
  // A scale of 0 would leave no pixels, and 17 would make a picture of 12240 by 6800.
  EXPECT_EQ(course.Run({"--png", course.Path("a.png"), "--png-scale", "0"}).status, 2);
  EXPECT_EQ(course.Run({"--png", course.Path("a.png"), "--png-scale", "17"}).status, 2);
}

}  // namespace
}  // namespace docenta::render
