/*
 * Shows the allowed counts as a row of check boxes and converts them to and from comma-separated
 * text. Text feeds the part after the colon in the residue dialog's line, and SetText reads such a
 * part back through the filter's own CountMask, so dialog and filter agree on what is listed.
 */
#include "ShotCountFram.h"

#include <QBoxLayout>
#include <QLabel>

#include "unt_ModValFilter.h"

namespace {

QToolButton* NewLink(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setAutoRaise(true);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace

TfraShotCount::TfraShotCount(QWidget* parent) : TfraBase(parent) {
  setObjectName("fraShotCount");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("[保留范围]", this));
  top->addStretch();
  btnAll = NewLink(this, "btnAll", "全选");
  btnInvert = NewLink(this, "btnInvert", "反选");
  top->addWidget(btnAll);
  top->addWidget(btnInvert);
  lay->addLayout(top);
  chkValue = new TCheckGroup({}, 4, this);
  chkValue->setObjectName("chkValue");
  chkValue->SetItems({"0", "1", "2", "3", "4", "5", "6", "7"});
  lay->addWidget(chkValue);
  connect(btnAll, &QToolButton::clicked, this, [this] { chkValue->CheckAll(true); });
  connect(btnInvert, &QToolButton::clicked, this, [this] { chkValue->Invert(); });
}

std::string TfraShotCount::Text() const {
  std::string text;
  for (int i = 0; i < chkValue->Count(); ++i) {
    if (!chkValue->Checked(i)) continue;
    // The comma goes only between entries, so 2 and 3 give "2,3" and no checked box gives an empty
    // text.
    if (!text.empty()) text += ',';
    text += chkValue->ItemText(i).toStdString();
  }
  return text;
}

void TfraShotCount::SetText(const std::string& text) {
  const uint32_t listed = TModValFilter::CountMask(text);
  for (int i = 0; i < chkValue->Count(); ++i) {
    const int n = chkValue->ItemText(i).toInt();
    // "2,3" gives the mask 12, which checks boxes 2 and 3 and clears the rest. The range test
    // keeps the shift within the 32 bits.
    chkValue->SetChecked(i, n >= 0 && n < 32 && ((listed >> n) & 1u));
  }
}
