// TQorApplication: the program's application object. Every event passes its notify, which
// catches what a handler throws and shows it through the program's prompt (caption
// "系统提示"), so the program goes on: an exception that left an event handler would end it.
// A command that fails changes no work file, because every writer replaces its file only when
// complete. qorui::RunGuarded does the same for one command with its own message.
#pragma once
#include <QApplication>
#include <string>

namespace qorui {

// The text shown for a throw that is no std::exception.
inline constexpr const char* UnknownErrorText = "对不起，程序出现了未知错误，操作没有完成！";

class TQorApplication : public QApplication {
 public:
  TQorApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Throws caught so far.
  int CaughtCount() const { return FCaught; }

 protected:
  // Shows the text of a caught throw; a throw while that message is up is not shown again,
  // so a handler that throws at every paint cannot stack messages.
  virtual void Caught(const std::string& text);

 private:
  int FCaught = 0;
  bool FShowing = false;
};

}  // namespace qorui
