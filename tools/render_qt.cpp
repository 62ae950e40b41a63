/*
 * Loads the Qt module on first need and passes translations and drawings to it through function
 * pointers. Both go through StartQt, which checks the thread and that Qt has not ended, then loads
 * the module and starts Qt at most once. The outcome of loading is kept either way, and StopQt is
 * final.
 */
#include "tools/render_qt.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <thread>

#include "tools/qt_module.h"

namespace {

struct TModule {
  TQtStart start = nullptr;
  TQtStop stop = nullptr;
  TQtTranslate translate = nullptr;
  TQtEncode encode = nullptr;
};

// Qt lives on the main thread alone: these are read and written there only.
TModule module;
bool loaded = false, started = false, stopped = false;
std::string loadError;
const std::thread::id mainThread = std::this_thread::get_id();

bool OnMainThread() {
  return std::this_thread::get_id() == mainThread;
}

// Beside the program in the build tree; where it is installed otherwise.
std::string ModulePath() {
  char self[PATH_MAX];
  // readlink writes no terminating zero, so the string below takes its length from `n`.
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string beside(self, static_cast<size_t>(n));
    // Keeps the last slash and replaces what follows: /b/spacecurve-render gives
    // /b/spacecurve-qt.so.
    beside.erase(beside.find_last_of('/') + 1).append(qtmodule::kFileName);
    struct stat info {};
    if (::stat(beside.c_str(), &info) == 0) return beside;
  }
  return std::string(SPACECURVE_MODULE_DIR "/") + qtmodule::kFileName;
}

bool Load() {
  if (loaded) return true;
  // A failed load is not tried again; its reason stays in loadError for each later caller.
  if (!loadError.empty()) return false;
  const std::string path = ModulePath();
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle) {
    module.start = reinterpret_cast<TQtStart>(::dlsym(handle, qtmodule::kStart));
    module.stop = reinterpret_cast<TQtStop>(::dlsym(handle, qtmodule::kStop));
    module.translate = reinterpret_cast<TQtTranslate>(::dlsym(handle, qtmodule::kTranslate));
    module.encode = reinterpret_cast<TQtEncode>(::dlsym(handle, qtmodule::kEncode));
  }
  // A failed dlopen leaves all four null, so this one test covers a missing module and a missing
  // function.
  if (!module.start || !module.stop || !module.translate || !module.encode) {
    const char* why = ::dlerror();
    loadError = "cannot load Qt's painters and words: " + (why ? std::string(why) : path);
    return false;
  }
  loaded = true;
  return true;
}

}  // namespace

namespace render {

bool StartQt(bool painters, std::string& error) {
  // Once at most, and on the main thread.
  if (!OnMainThread() || stopped) {
    error = stopped ? "Qt has ended" : "Qt is started on the main thread only";
    return false;
  }
  if (!Load()) {
    error = loadError;
    return false;
  }
  // `painters` counts only in the call that starts Qt.
  if (!started) module.start(painters, "spacecurve-render", SPACECURVE_VERSION);
  started = true;
  return true;
}

void StopQt() {
  if (started) module.stop();
  started = false;
  // Set even if Qt never ran, so that no later call can start it.
  stopped = true;
}

std::string Translate(const char* text) {
  // Starts as the original words, which are returned unchanged when Qt cannot be started.
  std::string translated = text, ignored;
  if (StartQt(false, ignored)) module.translate(text, &translated);
  return translated;
}

bool EncodeDrawing(const picture::TVectorPicture& paths, picture::TPictureKind kind, int scale,
                   std::string& bytes, std::string& error) {
  if (!StartQt(true, error)) return false;
  return module.encode(&paths, static_cast<int>(kind), scale, &bytes, &error);
}

}  // namespace render
