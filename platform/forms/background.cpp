#include "platform/forms/background.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <exception>
#include <thread>

#include "platform/forms/form.h"
#include "platform/forms/host.h"
#include "platform/forms/tr.h"

namespace forms {

void RunInBackground(TForm* owner, const std::string& title, const std::string& label,
                     TBackground& state, const std::function<void()>& work,
                     const std::function<void()>& started) {
  if (owner && owner->Host()) owner->Host()->EndPressesAndGrabs();
  std::atomic<bool> finished = false;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    finished = true;
  });
  {
    QProgressDialog dialog(QString::fromStdString(label), QString::fromStdString(Tr("Cancel")), 0,
                           1, owner ? owner->Widget() : nullptr);
    dialog.setWindowTitle(QString::fromStdString(title));
    // Only the window the work was asked from waits; the picture and the panel go on.
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (finished) {
        loop.quit();
        return;
      }
      // Cancel (the button, Escape, the close box) hides the dialog: it stays until the work
      // has stopped.
      if (dialog.wasCanceled() && !state.cancel) {
        state.cancel = true;
        dialog.show();
      }
      dialog.setMaximum(std::max(1, state.count.load()));
      dialog.setValue(std::min(state.done.load(), dialog.maximum()));
    });
    poll.start(30);
    dialog.show();
    if (started) QTimer::singleShot(0, started);
    if (!finished) loop.exec();
    // Left before the work ended: the program is ending (Exit), which waits for no work.
    if (!finished) state.cancel = true;
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace forms
