// Qt's own texts in the program's windows come from Qt's Chinese translation: the buttons of the prompt's
// message boxes and the labels of the file dialogs of TfrmFileBase.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <map>
#include <string>

#include "FileBaseForm.h"
#include "QtInterfaces.h"
#include "QtTranslation.h"
#include "qor_test.h"

namespace {

// Runs `inspect` on the modal window once it is shown (the caller then enters its exec loop).
void WhenModal(std::function<void(QWidget*)> inspect, int triesLeft = 200) {
  // The caller is about to block in exec(), so the inspection has to be queued beforehand and runs
  // from the dialog's own event loop. Each try waits 10 ms; with 200 retries that covers about two
  // seconds.
  QTimer::singleShot(10, [inspect, triesLeft] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      inspect(w);
    } else if (triesLeft > 0) {
      // The callback is copied into the next timer, so whatever it refers to must live until the
      // last try has run.
      WhenModal(inspect, triesLeft - 1);
    }
  });
}

class QtTranslationTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so a missing translation file
    // gives this one message and not a list of wrong texts.
    ASSERT_TRUE(qorui::InstallQtTranslation()) << "qtbase_zh_CN.qm is missing (package qt6-translations-l10n)";
  }
};

TEST_F(QtTranslationTest, InstallingTwiceKeepsOneTranslator) {
  EXPECT_TRUE(qorui::InstallQtTranslation());
  // SetUp has already installed the translation once, so this test's call is at least the second.
  // The translator is a direct child of qApp, which makes it countable.
  EXPECT_EQ(qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(QtTranslationTest, PromptBoxesShowQtsChineseButtons) {
  // One row per box: how to open it, the texts its buttons must carry, the button to press and the
  // answer the prompt must return for it.
  struct Case {
    const char* name;
    std::function<TMsgDlgBtn(TQtUserPrompt&)> show;
    std::map<QMessageBox::StandardButton, std::string> buttons;
    QMessageBox::StandardButton press;
    TMsgDlgBtn answer;
  };
  const std::vector<Case> cases = {
      {"question yes/no",
       [](TQtUserPrompt& p) { return p.ShowQuestion("确实要删除吗？", mbYes | mbNo, mbNo); },
       {{QMessageBox::Yes, "是(&Y)"}, {QMessageBox::No, "否(&N)"}},
       QMessageBox::No,
       mbNo},
      {"question ok/cancel",
       [](TQtUserPrompt& p) { return p.ShowQuestion("继续吗？", mbOK | mbCancel, mbOK); },
       {{QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}},
       QMessageBox::Cancel,
       mbCancel},
      {"warning",
       [](TQtUserPrompt& p) { return p.ShowWarning("没有数据"); },
       {{QMessageBox::Ok, "确定"}},
       QMessageBox::Ok,
       mbOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString caption;
    std::map<QMessageBox::StandardButton, std::string> shown;
    size_t count = 0;
    // Capturing locals by reference works because c.show() does not return until the box is
    // closed.
    WhenModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      // An unexpected modal window is closed, since leaving it open would block the test; the
      // empty results then fail the comparisons.
      if (!box) {
        w->close();
        return;
      }
      caption = box->windowTitle();
      // The lookup below sees only expected buttons, so the total is needed to notice an extra
      // one.
      count = box->buttons().size();
      for (const auto& [which, text] : c.buttons)
        if (QAbstractButton* b = box->button(which)) shown[which] = b->text().toStdString();
      // The click ends the box's event loop, so it comes after the texts have been read.
      if (QAbstractButton* b = box->button(c.press)) b->click();
    });
    TQtUserPrompt prompt;
    EXPECT_EQ(c.show(prompt), c.answer);
    EXPECT_EQ(caption, QString("系统提示"));
    EXPECT_EQ(count, c.buttons.size());
    EXPECT_EQ(shown, c.buttons);
  }
}

struct FileDialogTexts {
  QString title, lookIn, fileName, fileType, accept, cancel;
  bool operator==(const FileDialogTexts&) const = default;
};

// GoogleTest finds this function through the argument's namespace, so it has to stay in the same
// one as the struct. Without it a failed comparison would not print readable texts.
void PrintTo(const FileDialogTexts& t, std::ostream* os) {
  *os << "{" << t.title.toStdString() << ", " << t.lookIn.toStdString() << ", " << t.fileName.toStdString() << ", "
      << t.fileType.toStdString() << ", " << t.accept.toStdString() << ", " << t.cancel.toStdString() << "}";
}

// Reads the file dialog's texts once it shows, then closes it.
void ReadAndReject(QFileDialog* expected, FileDialogTexts& texts, QDialogButtonBox::StandardButton accept) {
  // The pointer is copied but texts is a reference: the caller's struct must outlive the dialog.
  WhenModal([=, &texts](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    if (dlg != expected) {
      w->close();
      return;
    }
    auto label = [dlg](const char* name) {
      auto* l = dlg->findChild<QLabel*>(name);
      // A missing label yields a text such as "(no lookInLabel)", so the failure names the widget.
      return l ? l->text() : QString("(no %1)").arg(name);
    };
    texts.title = dlg->windowTitle();
    texts.lookIn = label("lookInLabel");
    texts.fileName = label("fileNameLabel");
    texts.fileType = label("fileTypeLabel");
    if (auto* box = dlg->findChild<QDialogButtonBox*>("buttonBox")) {
      if (QPushButton* b = box->button(accept)) texts.accept = b->text();
      if (QPushButton* b = box->button(QDialogButtonBox::Cancel)) texts.cancel = b->text();
    }
    // Rejecting the dialog is what makes GetOpenFile and GetSaveFile return an empty name.
    dlg->reject();
  });
}

TEST_F(QtTranslationTest, FileDialogsShowQtsChineseLabels) {
  TfrmFileBase form;
  // A native dialog has no Qt child widgets, so its labels and buttons could not be found by name.
  form.fdlgOpen->setOption(QFileDialog::DontUseNativeDialog, true);
  form.fdlgSave->setOption(QFileDialog::DontUseNativeDialog, true);

  FileDialogTexts open;
  ReadAndReject(form.fdlgOpen, open, QDialogButtonBox::Open);
  EXPECT_EQ(form.GetOpenFile("文本文件|*.txt", Home().string()), "");
  EXPECT_EQ(open, (FileDialogTexts{"打开", "查找范围：", "文件名称(&N)：", "文件类型：", "打开(&O)", "取消"}));

  FileDialogTexts save;
  ReadAndReject(form.fdlgSave, save, QDialogButtonBox::Save);
  EXPECT_EQ(form.GetSaveFile("文本文件|*.txt", Home().string(), "result", "txt"), "");
  EXPECT_EQ(save, (FileDialogTexts{"另存为", "查找范围：", "文件名称(&N)：", "文件类型：", "保存(&S)", "取消"}));
}

}  // namespace
