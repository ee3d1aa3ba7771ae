// The application object: Qt adoption, the exception hook, pending events,
// deferred release and the hourglass cursor.
#include "platform/ui/application.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QTimer>

#include "platform/ui/dialogs.h"
#include "platform/ui/event_router.h"
#include "platform/ui/form.h"

namespace ui {

void SysAbort() { throw Abort(); }

Application& Application::Instance() {
  static Application* instance = new Application;  // lives as long as the process
  return *instance;
}

Application::Application() {
  if (!QApplication::instance()) {
    // A module loaded by a program without Qt: make the application it needs.
    static int argc = 1;
    static char name[] = "orbex";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    owns_qt_ = true;
  }
  // The suite's forms are designed in the Windows fonts; on other systems the
  // metric-compatible (or closest) faces stand in so that captions fit.
  for (const char* family : {"MS Sans Serif", "Arial", "Tahoma", "Microsoft Sans Serif"})
    QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("Liberation Sans"));
  InstallEventRouter();
}

void Application::HandleExceptionLater(std::exception_ptr error) {
  if (later_pending_) return;
  later_pending_ = true;
  // No sender: the control may be gone by the time the handler runs.
  QTimer::singleShot(0, [this, error] {
    later_pending_ = false;
    HandleException(nullptr, error);
  });
}

void Application::HandleException(Component* sender, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const Abort&) {
    // The silent abort only stops the action.
  } catch (const std::exception& e) {
    if (OnException) {
      try {
        OnException(sender, e);
      } catch (const Abort&) {
      } catch (const std::exception& inner) {
        // The hook itself failed: show its error plainly; never let it unwind
        // through the window system's event loop.
        ShowErrorBox(inner.what());
      } catch (...) {
        ShowErrorBox("Unknown error");
      }
    } else {
      ShowErrorBox(e.what());
    }
  } catch (...) {
    const std::runtime_error unknown("Unknown error");
    HandleException(sender, std::make_exception_ptr(unknown));
  }
}

void Application::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Application::ReleaseLater(Form* form) {
  if (std::find(pending_releases_.begin(), pending_releases_.end(), form) != pending_releases_.end()) return;
  pending_releases_.push_back(form);
  ScheduleRelease(form);
}

void Application::ScheduleRelease(Form* form) {
  QTimer::singleShot(0, QCoreApplication::instance(), [this, form] {
    const auto it = std::find(pending_releases_.begin(), pending_releases_.end(), form);
    if (it == pending_releases_.end()) return;  // freed meanwhile
    if (form->Modal()) {
      // Its modal loop still runs on the stack: end it first, free it after.
      form->SetModalResult(mrCancel);
      ScheduleRelease(form);
      return;
    }
    pending_releases_.erase(it);
    form->Free();
  });
}

void Application::FlushReleases() {
  for (int i = 0; i < 100 && !pending_releases_.empty(); ++i) ProcessMessages();
}

void Application::FormGone(Form* form) {
  pending_releases_.erase(std::remove(pending_releases_.begin(), pending_releases_.end(), form),
                          pending_releases_.end());
}

void Application::ModalStarted(Form* form) {
  if (OnModalStart) OnModalStart(*form);
}

HourglassCursor::HourglassCursor() {
  if (Application::Instance().hourglass_depth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

HourglassCursor::~HourglassCursor() {
  if (--Application::Instance().hourglass_depth_ == 0) QApplication::restoreOverrideCursor();
}

}  // namespace ui
