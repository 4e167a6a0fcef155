#include "KJStatForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <filesystem>

#include "KeptWindow.h"
#include "WaitCursor.h"
#include "unt_FileUtil.h"
#include "unt_Gbk.h"
#include "unt_ResultTools.h"
#include "unt_ShareFunc.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* KJStatName = "frmKJStat";

struct TGroupItem {
  const char* Caption;  // an own item (with its tag), or null for the base's action of that name
  int32_t Tag;
  const char* Action;
};
struct TGroupDef {
  const char* Caption;
  std::vector<TGroupItem> Items;
};

// Built at the first call and kept. The constructor names the first two groups by position, so
// their order is fixed.
const std::vector<TGroupDef>& GroupDefs() {
  static const std::vector<TGroupDef> defs = {
      {"常规数据分析",
       {{"中奖号码分布图", 5, nullptr},
        {"中奖号码分布图2", 6, nullptr},
        {nullptr, 0, "actCommCodeCount"},
        {nullptr, 0, "actCommCodeSeq"},
        {nullptr, 0, "actCommTotalset"},
        {nullptr, 0, "actCommOther"}}},
      {"走势图分析",
       {{nullptr, 0, "actZstOddCount"},
        {nullptr, 0, "actZstEvenCount"},
        {nullptr, 0, "actZstPrimeCount"},
        {nullptr, 0, "actZstLargeCount"},
        {nullptr, 0, "actZstSmallCount"}}},
  };
  return defs;
}
}  // namespace

TfrmKJStat::TfrmKJStat(QWidget* parent) : TfrmStat(parent) {
  setObjectName(KJStatName);
  setWindowTitle("开奖数据分析");
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);

  pnlGroups = new QWidget(this);
  pnlGroups->setObjectName("pnlGroups");
  auto* groups = new QVBoxLayout(pnlGroups);
  groups->setContentsMargins(2, 2, 2, 2);
  for (const TGroupDef& def : GroupDefs()) {
    auto* g = new TChipChartGroup(QString::fromUtf8(def.Caption), pnlGroups);
    for (const TGroupItem& item : def.Items) {
      if (item.Caption) {
        QToolButton* b = g->AddItem(QString::fromUtf8(item.Caption));
        b->setObjectName(QString("itmStat%1").arg(item.Tag));
        const int32_t tag = item.Tag;
        const std::string caption = item.Caption;
        connect(b, &QToolButton::clicked, this, [this, tag, caption] { actStatExecute(tag, caption); });
        continue;
      }
      // The action must already exist as a child, made by the base's constructor. A name that
      // finds none gives no button.
      QAction* a = findChild<QAction*>(item.Action);
      if (!a) continue;
      QToolButton* b = g->AddItem(a->text());
      b->setObjectName(QString("itm") + item.Action);
      connect(b, &QToolButton::clicked, a, &QAction::trigger);
    }
    g->SetExpanded(true);
    groups->addWidget(g);
    Groups.push_back(g);
  }
  Groups[0]->setObjectName("grpComm");
  Groups[1]->setObjectName("grpZst");
  groups->addStretch(1);

  pnlInfo = new QWidget(this);
  pnlInfo->setObjectName("pnlInfo");
  auto* info = new QHBoxLayout(pnlInfo);
  info->setContentsMargins(4, 0, 4, 0);
  // Code 0 stands here until BuildPage puts in the line of a real statistic.
  lblInfo = new QLabel(QString::fromStdString(restools::KJStatInfo(0)), pnlInfo);
  lblInfo->setObjectName("lblInfo");
  info->addWidget(lblInfo);
  info->addStretch(1);
  Panel3 = new QWidget(this);
  Panel3->setObjectName("Panel3");

  btnCreateWWW = new QPushButton("网页生成", RzPanel1);
  btnCreateWWW->setObjectName("btnCreateWWW");
  if (auto* top = qobject_cast<QBoxLayout*>(RzPanel1->layout())) top->addWidget(btnCreateWWW);
  connect(btnCreateWWW, &QPushButton::clicked, this, [this] { btnCreateWWWClick(); });

  // The group bar left of the page and chart, the information line under them.
  auto* outer = static_cast<QBoxLayout*>(layout());
  for (int i = 0; i < outer->count(); ++i) {
    // Widgets in the outer layout have no layout of their own and give null, so the first nested
    // horizontal row is taken. Position 0 puts the bar to the left of its contents.
    if (auto* body = qobject_cast<QHBoxLayout*>(outer->itemAt(i)->layout())) {
      body->insertWidget(0, pnlGroups);
      break;
    }
  }
  outer->addWidget(pnlInfo);
  outer->addWidget(Panel3);
}

TfrmKJStat* TfrmKJStat::Find() {
  return qorui::FindKept<TfrmKJStat>(KJStatName);
}

TfrmKJStat* TfrmKJStat::Open() {
  if (TfrmKJStat* k = Find()) return k;
  return qorui::KeepUntilExit(new TfrmKJStat(nullptr));
}

void TfrmKJStat::BuildPage(int32_t code) {
  TfrmStat::BuildPage(code);
  // Taken from StatCode after the base has run, not from the argument.
  lblInfo->setText(QString::fromStdString(restools::KJStatInfo(StatCode)));
}

void TfrmKJStat::FormShow() {
  TfrmStat::FormShow();
  Panel3->setVisible(false);
}

void TfrmKJStat::ShowFirst() {
  // Repeats the tag and caption of the first entry in GroupDefs; a change there belongs here too.
  actStatExecute(5, "中奖号码分布图");
}

int TfrmKJStat::btnCreateWWWClick() {
  TQorContext& ctx = QorCtx();
  // The charts' pages are made from the template: without it nothing is written.
  const std::string templFile = TShareFunc::GetAppFile("Soft/vqt.htm");
  std::string templ;
  try {
    templ = gbk::toUtf8(TShareFunc::LoadFileToStr(templFile));
  } catch (const std::exception&) {
    TShareFunc::ShowWarning(restools::ExportNoTemplate + templFile);
    return 0;
  }
  const std::string folder = restools::ExportFolder(ctx);
  std::error_code ec;
  fs::create_directories(fs::path(folder) / "pic", ec);
  int pages = 0;
  qorui::TWaitCursor wait;
  for (std::size_t k = 0; k < actStat.size(); ++k) {
    QAction* a = actStat[k];
    const int index = static_cast<int>(k);
    const std::string page = folder + restools::ExportPageName(index);
    if (a->data().toInt() < 100) {
      // The page the statistic writes; one it did not write is left out.
      fs::remove(PageFile(), ec);
      a->trigger();
      if (!fs::exists(PageFile())) continue;
      try {
        qor::WriteFileAtomic(page, TShareFunc::LoadFileToStr(PageFile()));
        ++pages;
      } catch (const std::exception&) {
        TShareFunc::ShowWarning(restools::ExportFailed + page);
      }
      continue;
    }
    a->trigger();
    const std::string picture = folder + restools::ExportPicName(index);
    if (!SaveChartImage(picture)) {
      TShareFunc::ShowWarning(restools::ExportFailed + picture);
      continue;
    }
    try {
      qor::WriteFileAtomic(page, gbk::fromUtf8(restools::FillChartTemplate(templ, StatCaption, index)));
      ++pages;
    } catch (const std::exception&) {
      TShareFunc::ShowWarning(restools::ExportFailed + page);
    }
  }
  btnQueryClick();
  if (pages > 1) TShareFunc::ShowInfo(restools::ExportDoneMessage(pages, folder));
  return pages;
}
