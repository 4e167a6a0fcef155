/*
 * Edits lines that limit a statistic, taken over chosen positions, to a range of values. FormShow
 * fills the statistic list from FStats, and choosing a statistic refills both bound boxes from its
 * maximum. BuildItem and ShowItem convert between controls and line text. The position count is
 * shared through StatbandPosCount, which RunStatbandDialog sets from the host's lottery before the
 * dialog runs; FormShow and CreateFilter then read it.
 */
#include "StatbandForm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

#include "PluginDialog.h"
#include "unt_Filter_Base.h"
#include "unt_StatbandFilter.h"

namespace {

// The lottery record the library reports to the base (its positions limit the test bet).
TLotteryInfo LibLotteryInfo;

// The items start at 0 without gaps, so an item's index is also its value. A maximum of 21 gives
// 22 items.
void FillBounds(QComboBox* c, int32_t max) {
  c->clear();
  for (int32_t v = 0; v <= max; ++v) c->addItem(QString::number(v));
}

}  // namespace

TfrmStatband::TfrmStatband(QWidget* parent) : TfrmLibSupFltBase(parent), FStats(std::make_unique<TStatbandFilter>()) {
  setObjectName("frmStatband");
  setWindowTitle("限位取值");
  HelpContext = 1015;
  SetLibLottery(&LibLotteryInfo);

  auto* lay = static_cast<QVBoxLayout*>(pnlSetting->layout());
  NumLocSelect1 = new TNumLocSelect(pnlSetting);
  NumLocSelect1->setObjectName("NumLocSelect1");
  // The form has all seven boxes checked.
  NumLocSelect1->SetPosCount(7);
  NumLocSelect1->SelectAll();
  lay->addWidget(NumLocSelect1);

  auto* row = new QHBoxLayout;
  cbxMin = new QComboBox(pnlSetting);
  cbxMin->setObjectName("cbxMin");
  cbxFilterName = new QComboBox(pnlSetting);
  cbxFilterName->setObjectName("cbxFilterName");
  cbxMax = new QComboBox(pnlSetting);
  cbxMax->setObjectName("cbxMax");
  FillBounds(cbxMin, 21);
  FillBounds(cbxMax, 21);
  // By index these are the values 2 and 15. They remain through FormShow, which fills the
  // statistic list with its signals blocked.
  cbxMin->setCurrentIndex(2);
  cbxMax->setCurrentIndex(15);
  row->addWidget(cbxMin);
  row->addWidget(new QLabel("≤", pnlSetting));
  row->addWidget(cbxFilterName, 1);
  row->addWidget(new QLabel("≤", pnlSetting));
  row->addWidget(cbxMax);
  lay->addLayout(row);

  auto* kinds = qorplugin::NewKeepDelRow(pnlSetting, rdbKeep, rdbDel);
  RzButton3 = new QPushButton("全加 =>>", pnlSetting);
  RzButton3->setObjectName("RzButton3");
  kinds->addWidget(RzButton3);
  lay->addLayout(kinds);

  connect(cbxFilterName, &QComboBox::currentIndexChanged, this, [this] { cbxFilterNameChange(); });
  connect(RzButton3, &QPushButton::clicked, this, [this] { RzButton3Click(); });
  ShowAssistButtons();
}

// Defined here, where TStatbandFilter is a complete type, as deleting the object behind FStats
// requires.
TfrmStatband::~TfrmStatband() = default;

std::unique_ptr<TFilter> TfrmStatband::CreateFilter() {
  auto f = std::make_unique<TStatbandFilter>();
  // A new filter has to be told the position count, so that its statistics match those the dialog
  // lists.
  f->StatManager.SetPosCount(StatbandPosCount());
  return f;
}

void TfrmStatband::FormShow() {
  TfrmLibSupFltBase::FormShow();
  FAddAll = false;
  NumLocSelect1->SetPosCount(StatbandPosCount());
  FStats->StatManager.SetPosCount(StatbandPosCount());
  // The bound lists keep their items until the user chooses a statistic.
  const QSignalBlocker block(cbxFilterName);
  cbxFilterName->clear();
  for (size_t i = 0; i < FStats->StatManager.Count(); ++i)
    cbxFilterName->addItem(QString::fromUtf8(FStats->StatManager.At(i).GetStatName()));
  cbxFilterName->setCurrentIndex(0);
}

void TfrmStatband::cbxFilterNameChange() {
  cbxMin->clear();
  const IOneStat* stat = FStats->StatManager.FindByName(cbxFilterName->currentText().toStdString());
  // For an unknown name the lower box stays empty and the upper one keeps its items.
  if (!stat) return;
  FillBounds(cbxMin, stat->GetMaxValue());
  FillBounds(cbxMax, stat->GetMaxValue());
  // Choosing a statistic selects its whole range, from 0 to its maximum.
  cbxMin->setCurrentIndex(0);
  cbxMax->setCurrentIndex(cbxMax->count() - 1);
}

std::string TfrmStatband::BuildItem() {
  // Selecting an index that is already current sends no signal, so the bounds are refilled here by
  // hand. Otherwise the first statistic could be added with a narrower range left in the boxes.
  if (FAddAll) cbxFilterNameChange();
  const QString line = QString(rdbKeep->isChecked() ? "K|" : "D|") + QString::fromStdString(NumLocSelect1->GetMask()) +
                       ":" + cbxFilterName->currentText() + "=" + cbxMin->currentText() + "-" + cbxMax->currentText();
  return line.toStdString();
}

void TfrmStatband::ShowItem(const std::string& line) {
  TOneFilter item;
  TStatbandFilter::ParseLine(line, item);
  const bool keep = !line.empty() && line.front() == 'K';
  rdbKeep->setChecked(keep);
  rdbDel->setChecked(!keep);
  NumLocSelect1->SetMask(item.Mask);
  {
    // The change handler is kept quiet here and called once below. That call is needed even when
    // the index stays the same, and must come before the bounds are set, since it resets both
    // boxes.
    const QSignalBlocker block(cbxFilterName);
    cbxFilterName->setCurrentIndex(cbxFilterName->findText(QString::fromStdString(item.StatName)));
  }
  cbxFilterNameChange();
  // Without "=" the search gives npos, and adding 1 wraps to 0, so the whole line is taken. For
  // "=2-15" the range is "2-15", with the dash at 1.
  const std::string range = line.substr(std::min(line.size(), line.find('=') + 1));
  const size_t dash = range.find('-');
  cbxMin->setCurrentIndex(cbxMin->findText(QString::fromUtf8(range.substr(0, dash))));
  // Without a dash the upper box keeps the maximum chosen by cbxFilterNameChange.
  if (dash != std::string_view::npos)
    cbxMax->setCurrentIndex(cbxMax->findText(QString::fromUtf8(range.substr(dash + 1))));
}

int32_t TfrmStatband::ItemValue(const std::string& bet) {
  TOneFilter item;
  TStatbandFilter::ParseLine(GetCurrentItem(), item);
  // The statistic is looked up in the dialog's own FStats, so this works without a prepared
  // filter.
  item.Stat = FStats->StatManager.FindByName(item.StatName);
  return TStatbandFilter::ValueOf(item, bet);
}

void TfrmStatband::btnHisFltClick() {
  RunHisDataRange(*this, "请先设置一个过滤条件或在右侧过滤条件窗体进行选择!");
}

// Adds one line per statistic with its full range, under the current kind and positions. The flag
// makes BuildItem refresh the bounds and has to be cleared at the end, or later single lines would
// lose the user's bounds.
void TfrmStatband::RzButton3Click() {
  FAddAll = true;
  for (int i = 0; i < cbxFilterName->count(); ++i) {
    cbxFilterName->setCurrentIndex(i);
    const std::string line = BuildItem();
    // Lines are compared as whole text, so pressing the button twice with the same settings adds
    // nothing new.
    if (std::find(Lines.begin(), Lines.end(), line) == Lines.end()) Lines.push_back(line);
  }
  RefreshList(static_cast<int>(Lines.size()) - 1);
  FAddAll = false;
}

bool RunStatbandDialog(TStatbandFilter& filter) {
  return qorui::RunLibDialog<TfrmStatband>([&](TfrmStatband& dlg) {
    dlg.LoadCondition(filter.FilterStr);
    dlg.SetWrapper(filter.Wrapper.Get());
    if (filter.Wrapper) {
      TLotteryInfo info;
      filter.Wrapper->GetLotteryInfo(info);
      // The constructor handed out the address of this record, so it is overwritten in place.
      LibLotteryInfo = info;
      // Main and special numbers both count as positions: 5 and 2 give 7. This must precede exec,
      // because FormShow sizes the position boxes by it.
      SetStatbandPosCount(info.BaseCodeCount + info.SpecCodeCount);
      filter.StatManager.SetPosCount(StatbandPosCount());
    }
    dlg.exec();
    if (!dlg.Cancelled) filter.FilterStr = dlg.GetCondition();
  });
}
