// Runs docplay --window on a virtual X display (Xvfb), sends it X key events with xdotool,
// reads the window's pixels back and compares them with the --png picture of a headless run
// given the same keys.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "render/image.h"
#include "support/course_builder.h"
#include "support/course_run.h"
#include "support/png_reader.h"

// Last: Xlib's macros (None, Status, Bool) would rewrite names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace docenta::testing {
namespace {

using render::Image;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Waits until done() holds, for at most timeout (the window runs on real time).
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

pid_t Spawn(const std::vector<std::string>& args, const std::string& dir,
            const std::vector<std::string>& env, int out_fd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    if (out_fd >= 0) {
      dup2(out_fd, 1);
      dup2(out_fd, 2);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// A virtual X server of its own for each test, on the first free display.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                  "-nolisten", "tcp"},
                 "", {}, open("/dev/null", O_WRONLY));
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    x_ = XOpenDisplay(name_.c_str());
    // A window may go between listing it and asking about it; that is no failure.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // A learner's desktop has a window manager; full screen is its business.
    window_manager_ =
        Spawn({"openbox", "--sm-disable"}, "", {"DISPLAY=" + name_}, open("/dev/null", O_WRONLY));
    WaitFor([&] { return HasWindowManager(); });
  }
  bool HasWindowManager() const {
    return XInternAtom(x_, "_NET_SUPPORTING_WM_CHECK", True) != None &&
           WindowProperty(DefaultRootWindow(x_), "_NET_SUPPORTING_WM_CHECK");
  }
  bool WindowProperty(Window w, const char* name) const {
    Atom type;
    int format;
    unsigned long items, left;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(x_, w, XInternAtom(x_, name, False), 0, 1, False,
                                       AnyPropertyType, &type, &format, &items, &left, &data);
    if (data != nullptr) XFree(data);
    return got == Success && items > 0;
  }
  ~VirtualDisplay() {
    if (x_ != nullptr) XCloseDisplay(x_);
    if (window_manager_ > 0) {
      kill(window_manager_, SIGTERM);
      waitpid(window_manager_, nullptr, 0);
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Display* x() const { return x_; }
  const std::string& name() const { return name_; }

  // The window whose title holds text (a window manager's frame may hold it), or 0.
  Window FindWindow(const std::string& text) const {
    return FindBelow(DefaultRootWindow(x_), text, 3);
  }

  XWindowAttributes Attributes(Window w) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(x_, w, &attributes);
    return attributes;
  }

  Image Capture(Window w) const {
    const XWindowAttributes a = Attributes(w);
    Image image(a.width, a.height);
    XImage* shot = XGetImage(x_, w, 0, 0, static_cast<unsigned>(a.width),
                             static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (shot == nullptr) return {};
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        const unsigned long p = XGetPixel(shot, x, y);
        image.Put(x, y,
                  {static_cast<std::uint8_t>((p & shot->red_mask) >> 16),
                   static_cast<std::uint8_t>((p & shot->green_mask) >> 8),
                   static_cast<std::uint8_t>(p & shot->blue_mask)});
      }
    }
    XDestroyImage(shot);
    return image;
  }

  // What a window manager sends when the learner clicks the close button.
  void AskToClose(Window w) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_, w, False, NoEventMask, &event);
    XFlush(x_);
  }

  // Real key events through the XTEST extension, to the window that has the focus.
  void Keys(Window w, const std::string& keys) const {
    const std::string command = "DISPLAY=" + name_ + " xdotool windowfocus --sync " +
                                std::to_string(w) + " key --delay 50 " + keys;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

 private:
  Window FindBelow(Window parent, const std::string& text, int depth) const {
    Window root_return, parent_return;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(x_, parent, &root_return, &parent_return, &children, &count) == 0) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
      char* title = nullptr;
      if (XFetchName(x_, children[i], &title) != 0 && title != nullptr) {
        if (std::string(title).find(text) != std::string::npos) found = children[i];
        XFree(title);
      }
      if (found == 0 && depth > 1) found = FindBelow(children[i], text, depth - 1);
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  pid_t pid_ = -1;
  pid_t window_manager_ = -1;
  std::string name_;
  Display* x_ = nullptr;
};

class WindowRun {
 public:
  WindowRun(const VirtualDisplay& display, const std::string& dir, const std::string& config,
            std::vector<std::string> options = {}) {
    std::vector<std::string> args = {DOCPLAY_PATH, "--window", "--scale", "1", "--mute"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(config);
    pid_ = Spawn(args, dir,
                 {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy",
                  // The system's display and GL libraries keep memory to the end that the
                  // leak checker cannot trace; our own code is leak-checked in the unit tests.
                  "ASAN_OPTIONS=detect_leaks=0"},
                 open("/dev/null", O_WRONLY));
  }
  ~WindowRun() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The exit status once the program has ended.
  std::optional<int> ExitStatus() {
    int status = 0;
    if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The headless picture of the bundled course after keys.
Image HeadlessPicture(const std::string& keys) {
  CourseDir scratch;
  const std::string png = scratch.path() + "/shot.png";
  const std::string command = std::string("cd ") + DOCENTA_EXAMPLE_COURSE + " && " + DOCPLAY_PATH +
                              " --headless --keys '" + keys + "' --png " + png +
                              " tour >/dev/null 2>&1";
  std::system(command.c_str());
  return ReadPng(png).value_or(Image{});
}

struct WindowTest : ::testing::Test {
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool") || !OnPath("openbox")) {
      GTEST_SKIP() << "Xvfb, xdotool or openbox is missing";
    }
    ASSERT_NE(display.x(), nullptr) << "the virtual display did not start";
    run.emplace(display, DOCENTA_EXAMPLE_COURSE, "tour");
    ASSERT_TRUE(WaitFor([&] { return (window = display.FindWindow("tour")) != 0; }))
        << "no window named after the course";
  }
  bool Shows(const Image& expected) {
    return WaitFor([&] { return display.Capture(window).rgba == expected.rgba; });
  }
  VirtualDisplay display;
  std::optional<WindowRun> run;
  Window window = 0;
};

TEST_F(WindowTest, AtScaleOneTheWindowShowsThePngPictureOfTheSameKeysPixelForPixel) {
  const Image start = HeadlessPicture("");
  ASSERT_EQ(start.width, 720);
  EXPECT_EQ(display.Attributes(window).width, 720);
  EXPECT_EQ(display.Attributes(window).height, 400);
  ASSERT_TRUE(Shows(start)) << "the window's first screen differs from the picture";

  // Keys from X reach the course: the button bar moves as it does headless.
  const Image moved = HeadlessPicture("Right");
  ASSERT_NE(moved.rgba, start.rgba);
  display.Keys(window, "Right");
  EXPECT_TRUE(Shows(moved)) << "the window did not follow the key";
}

TEST_F(WindowTest, AltEnterTogglesFullScreenAndIsNotAKeyOfTheCourse) {
  const Image start = HeadlessPicture("");
  ASSERT_TRUE(Shows(start));
  display.Keys(window, "alt+Return");
  EXPECT_TRUE(WaitFor([&] { return display.Attributes(window).width == 1280; }))
      << display.Attributes(window).width;
  display.Keys(window, "alt+Return");
  EXPECT_TRUE(WaitFor([&] { return display.Attributes(window).width == 720; }))
      << display.Attributes(window).width;
  // The course saw nothing of it: Enter would have chosen CONTINUE.
  EXPECT_TRUE(Shows(start));
}

TEST_F(WindowTest, ClosingTheWindowEndsTheRunAsCtrlCDoes) {
  ASSERT_TRUE(Shows(HeadlessPicture("")));
  display.AskToClose(window);
  ASSERT_TRUE(WaitFor([&] { return run->ExitStatus().has_value(); })) << "still running";
  EXPECT_EQ(*run->ExitStatus(), 130);
  EXPECT_TRUE(WaitFor([&] { return display.FindWindow("tour") == 0; }));
}

// The picture with one cell painted over: where the cursor stands, which a headless run shows
// as the run ended and the window as it waits. A capture of a window still being mapped may be
// empty or smaller than the screen: it is left as it is, and so differs from the picture.
Image WithoutCell(Image image, int x, int y) {
  if (image.width < x * 9 || image.height < y * 16) return image;
  for (int py = 0; py < 16; ++py) {
    for (int px = 0; px < 9; ++px) image.Put((x - 1) * 9 + px, (y - 1) * 16 + py, {});
  }
  return image;
}

// The window has no terminal to lend a command: what a #U command writes is painted on the
// window as it comes, as headless with --allow-shell paints it on the dump's screen.
TEST(WindowShellTest, WhatACommandWritesAppearsInTheWindow) {
  if (!OnPath("Xvfb") || !OnPath("openbox")) GTEST_SKIP() << "Xvfb or openbox is missing";
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"#C5,R3", "#Uprintf,'from the command'", "#D60"}));
  RunOptions options;
  options.extra_args = {"--allow-shell", "--png", dir.path() + "/shot.png"};
  const RunResult headless = RunHeadless(dir, "COURSE", "", options);
  ASSERT_EQ(headless.dump.Bytes(5, 3, 16), "from the command") << headless.output;
  const std::optional<Image> picture = ReadPng(dir.path() + "/shot.png");
  ASSERT_TRUE(picture);
  const Image expected = WithoutCell(*picture, 21, 3);

  VirtualDisplay display;
  ASSERT_NE(display.x(), nullptr) << "the virtual display did not start";
  WindowRun run(display, dir.path(), "COURSE");
  Window window = 0;
  ASSERT_TRUE(WaitFor([&] { return (window = display.FindWindow("COURSE")) != 0; }));
  EXPECT_TRUE(WaitFor([&] {
    return WithoutCell(display.Capture(window), 21, 3).rgba == expected.rgba;
  })) << "the window does not show the command's output";
}

}  // namespace
}  // namespace docenta::testing
