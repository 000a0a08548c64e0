#pragma once
// CExtListDlg: the extension-list dialog in its four variants, one template
// each. It reads its list from the source when it opens and writes it to the
// target when OK is pressed, apart from the sheet's Apply.
//
// Keys: no button is the default, so Enter never closes the dialog; Enter in
// the edit box presses Add. Escape closes without writing, as Cancel does.

#include <QDialog>

#include "core/app/command_line.h"
#include "core/pages/protection/extension_list.h"

class QLineEdit;
class QTreeWidget;

namespace nuv::ui {

class CExtListDlg : public QDialog {
  Q_OBJECT

 public:
  // `variant` 0 to 3 (throws std::out_of_range otherwise). In run modes "1"
  // and "2" the list is loaded from the source file here.
  CExtListDlg(const CommandLine& args, int variant, QWidget* parent = nullptr);

  const ExtensionList& list() const { return list_; }

 private:
  void ShowItems();
  void Add();
  void Delete();
  void RestoreDefault();
  void Ok();

  CommandLine args_;
  ExtensionList list_;
  QTreeWidget* items_;
  QLineEdit* edit_;
};

}  // namespace nuv::ui
