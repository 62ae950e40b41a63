#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>
#include <stdexcept>

#include "platform/forms/application.h"
#include "platform/forms/image.h"
#include "platform/forms/menu.h"
#include "platform/forms/menubuild.h"
#include "platform/forms/spinedit.h"
#include "platform/forms/tr.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"

namespace {

using forms::TSpinEdit;

// In the user's language: our words, and with the windows Qt's own (its buttons, its file
// dialog); the render tool's translations leave Qt's words alone.
TEST(Translations, OursAndQtsOwnInTheUsersLanguage) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
  const struct {
    bool qtOwn;
    const char *save, *discard, *cancel, *lookIn;
  } cases[] = {{true, "Uložit", "Zahodit", "Zrušit", "Hledat v:"},
               {false, "Save", "Discard", "Cancel", "Look in:"}};
  for (const auto& c : cases) {
    forms::TTranslations translations(c.qtOwn);
    EXPECT_EQ(forms::QtTranslate("unknown"), "neznámo");
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Save)->text().toStdString(), c.save);
    EXPECT_EQ(box.button(QMessageBox::Discard)->text().toStdString(), c.discard);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().toStdString(), c.cancel);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), c.lookIn);
  }
  QLocale::setDefault(before);
}

TEST(SpinEditValue, WholeNumbersWithinThirtyTwoBits) {
  const struct {
    const char* text;
    // Empty where the text must be refused: 2147483648 is one above the largest 32-bit value. The
    // smallest is written as -2147483647 - 1 because 2147483648 alone doesn't fit an int.
    std::optional<std::int32_t> value;
  } cases[] = {{"30", 30},
               {"-5", -5},
               {"+7", 7},
               {"2147483647", 2147483647},
               {"-2147483648", -2147483647 - 1},
               {"2147483648", {}},
               {"", {}},
               {"-", {}},
               {"12.5", {}},
               {"+-1", {}},
               {" 1", {}},
               {"1 ", {}},
               {"0x10", {}}};
  for (const auto& c : cases) EXPECT_EQ(rtl::ParseWhole(c.text), c.value) << c.text;
}

// A small form with a handler that faults and one that halts.
class TTestForm : public forms::TForm {
 public:
  void Fault(forms::TObject*) { throw rtl::EOverflow(); }
  // Goes through the global Application, so a TApplication must exist when this runs.
  void Halt(forms::TObject*) { forms::Application->Halt(3); }
  void Count(forms::TObject*) { ++activations; }
  forms::TImage* Picture = nullptr;
  // Bound by no definition from TestForm; it gives the Definitions test a field of the wrong type
  // for an image.
  forms::TEdit* Box = nullptr;
  int activations = 0;
};

// A null onCreate gives a window that is created without running a handler.
forms::TFormDef TestForm(forms::TBinding onCreate) {
  forms::TFormDef d;
  d.name = "Test";
  d.caption = "Test";
  d.width = 20;
  d.height = 20;
  d.onCreate = onCreate;
  d.onActivate = forms::On<&TTestForm::Count>();
  d.controls = {forms::Control(forms::TControlKind::Image, "Picture", 0, 0, 4, 3)};
  d.controls[0].field = forms::Field<&TTestForm::Picture>();
  return d;
}

TEST(Application, AnEscapingErrorGoesToTheGeneralReport) {
  forms::TApplication app;
  std::vector<std::string> seen;
  // Set before CreateForm, because the first report comes during that call.
  app.MessageSink = [&](forms::TBoxKind kind, const std::string& caption, const std::string& text) {
    EXPECT_EQ(kind, forms::TBoxKind::ErrorReport);
    seen.push_back(caption + ": " + text);
  };
  TTestForm* form = nullptr;
  app.CreateForm(form, TestForm(forms::On<&TTestForm::Fault>()));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(app.MainForm(), form);
  EXPECT_EQ(seen, std::vector<std::string>{"spacecurve: Floating point overflow."});
  app.Dispatch([](forms::TObject*) { throw std::runtime_error("Range!"); }, nullptr);
  EXPECT_EQ(seen.back(), "spacecurve: Range!");
  EXPECT_FALSE(app.Terminated());
}

TEST(Application, HaltEndsTheHandlerAndTheProgram) {
  forms::TApplication app;
  TTestForm* form = nullptr;
  app.CreateForm(form, TestForm(forms::On<&TTestForm::Halt>()));
  EXPECT_TRUE(app.Terminated());
  EXPECT_EQ(app.ExitCode(), 3);
  // Run gives back the code set by Halt during creation instead of waiting for events.
  EXPECT_EQ(app.Run(), 3);
}

TEST(Application, ActivationRunsOnlyOnAChangeOfForm) {
  forms::TApplication app;
  TTestForm *a = nullptr, *b = nullptr;
  app.CreateForm(a, TestForm(nullptr));
  app.CreateForm(b, TestForm(nullptr));
  a->Show();
  EXPECT_EQ(a->activations, 1);
  a->Hide();
  a->Show();  // still the active form
  EXPECT_EQ(a->activations, 1);
  b->Show();
  // Activating a form without showing it counts too: b was active, so a goes from 1 to 2.
  app.SetActiveForm(a);
  EXPECT_EQ(a->activations, 2);
  EXPECT_EQ(b->activations, 1);
}

TEST(Image, ShowsTheBitmapItIsGiven) {
  forms::TApplication app;
  TTestForm* form = nullptr;
  app.CreateForm(form, TestForm(nullptr));
  raster::TBitmap bitmap;
  bitmap.SetWidth(4);
  bitmap.SetHeight(3);
  // Three bytes a pixel, blue first and red last: x = 2 starts at byte 6, so its red is byte 8.
  bitmap.ScanLine(1)[3 * 2 + 2] = 255;  // pixel (2, 1) red
  form->Picture->SetBitmap(&bitmap);
  const QImage shown = form->Picture->Widget()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(2, 1), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(1, 1), QColor(0, 0, 0));
}

// A control bound to a field of another kind is refused when the window is built, and the
// fields of a window built whole hold their controls.
TEST(Definitions, AFieldOfAnotherKindIsRefused) {
  forms::TApplication app;
  TTestForm* form = nullptr;
  app.CreateForm(form, TestForm(nullptr));
  EXPECT_NE(form->Picture, nullptr);
  forms::TFormDef wrong = TestForm(nullptr);
  // Only the field differs from the definition that was just built, so the throw can only come
  // from the mismatch.
  wrong.controls[0].field = forms::Field<&TTestForm::Box>();
  TTestForm* other = nullptr;
  EXPECT_THROW(app.CreateForm(other, wrong), std::logic_error);
}

// A menu item's key, bound by the windows and only shown beside it, is no part of the name a
// screen reader reads: it is the item's key, in the menu's own column.
TEST(Menu, AnItemsKeyIsNoPartOfItsName) {
  forms::TApplication app;
  TTestForm* form = nullptr;
  app.CreateForm(form, TestForm(nullptr));
  QMenu menu;
  forms::AddMenuItems(&menu,
                      {forms::Command(
                           "&Redraw", [] {}, "", "F5"),
                       forms::Command(
                           "&Open\u2026", [] {}, "Ctrl+O")},
                      *form);
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&menu);
  ASSERT_NE(reader, nullptr);
  ASSERT_EQ(reader->childCount(), 2);
  EXPECT_EQ(reader->child(0)->text(QAccessible::Name).toStdString(), "Redraw");
  EXPECT_EQ(menu.actions()[0]->shortcut(), QKeySequence("F5"));
  EXPECT_EQ(menu.actions()[0]->shortcutContext(), Qt::WidgetShortcut);  // not claimed from others
  EXPECT_EQ(reader->child(1)->text(QAccessible::Name).toStdString(), "Open\u2026");
}

}  // namespace

namespace {

// Marks are replaced all at once: a person's own "%2" in an argument stays, an argument the
// text does not use is left out without a warning, and a mark without an argument stays.
TEST(Translate, MarksAreReplacedInOnePass) {
  QStringList warnings;
  // The handler must be a plain function pointer, so its lambda can't capture; it reaches the
  // local list through this static pointer.
  static QStringList* seen = nullptr;
  seen = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& m) { seen->append(m); });
  // Replacing one mark after another would turn the inserted %2 into 7 as well, giving "The
  // character 7 at position 7".
  EXPECT_EQ(forms::Tr("The character %1 at position %2", {"%2", "7"}),
            "The character %2 at position 7");
  EXPECT_EQ(forms::Tr("%1 names nothing here", {"\"I\"", "1e-20"}), "\"I\" names nothing here");
  EXPECT_EQ(forms::Tr("An empty text", {"a", "b"}), "An empty text");
  EXPECT_EQ(forms::Tr("%2 before %1, 100%", {"a", "b"}), "b before a, 100%");
  EXPECT_EQ(forms::Tr("%1 and %3", {"a"}), "a and %3");
  // Put back before the list goes out of scope, or a later Qt message would be appended to a
  // destroyed object.
  qInstallMessageHandler(previous);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

}  // namespace
