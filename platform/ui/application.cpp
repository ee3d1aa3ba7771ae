// The application object: Qt adoption, the exception hook, pending events,
// deferred release and the hourglass cursor.
#include "platform/ui/application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/ui/dialogs.h"
#include "platform/ui/event_router.h"
#include "platform/ui/form.h"

namespace ui {

void SysAbort() { throw Abort(); }

Application& Application::Instance() {
  static Application* instance = new Application;  // lives as long as the process
  return *instance;
}

namespace {

/// A session without XDG_RUNTIME_DIR (a server, a scheduler, a container):
/// the folder Qt would fall back to, made private as Qt makes it, and named
/// in the environment, so that Qt does not warn about something the user
/// cannot act on. Where that folder cannot be had, Qt still warns.
void ProvideRuntimeDir() {
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return;
  const QString path = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(::geteuid());
  const QByteArray native = QFile::encodeName(path);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return;
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 0777) != 0700)
    return;
  ::setenv("XDG_RUNTIME_DIR", native.constData(), 0);
}

}  // namespace

Application::Application() {
  if (!QApplication::instance()) {
    ProvideRuntimeDir();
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
  // The suite speaks Portuguese: so do the toolkit's own texts.
  SetLanguage("pt_BR");
}

bool Application::SetLanguage(const std::string& locale_name) {
  const QLocale locale(QString::fromStdString(locale_name));
  QLocale::setDefault(locale);
  language_ = locale_name;
  if (translator_) {
    QCoreApplication::removeTranslator(translator_);
    delete translator_;
    translator_ = nullptr;
  }
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  translator_ = translator.release();
  QCoreApplication::installTranslator(translator_);
  return true;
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

namespace {
/// Ends an event loop when the watched window is hidden or destroyed.
class QuitOnHide : public QObject {
 public:
  explicit QuitOnHide(QEventLoop& loop) : loop_(loop) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide || event->type() == QEvent::Destroy) loop_.quit();
    return false;
  }

 private:
  QEventLoop& loop_;
};
}  // namespace

void Application::Run(Form& main_form) {
  main_form.Show();
  QPointer<QWidget> window = main_form.Widget();
  QEventLoop loop;
  QuitOnHide watcher(loop);
  window->installEventFilter(&watcher);
  while (window && window->isVisible()) loop.exec();
  if (window) window->removeEventFilter(&watcher);
}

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
