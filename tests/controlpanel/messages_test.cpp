// What the panel says beside the program's own messages: where and why a plot failed, what a
// fault came from, and how a box's text is read when that is not as written.
#include "calcul/stages.h"
#include "report/explain.h"
#include "support.h"

namespace {

class MessagesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    app->MessageDetailSink = [this](forms::TBoxKind kind, const std::string& caption,
                                    const std::string& text, const std::string& detail) {
      boxes.push_back({kind, caption, text});
      details.push_back(detail);
    };
  }
  void Plot(const char* x, const char* y, const char* z) {
    Control_Panel->EditRovX->SetText(x);
    Control_Panel->EditRovY->SetText(y);
    Control_Panel->EditRovZ->SetText(z);
    boxes.clear();
    details.clear();
    Activate(Draw3D);
    Activate(Control_Panel);
  }
  std::vector<std::string> details;
};

TEST_F(MessagesTest, TheErrorBoxSaysWhichBoxAtWhichT) {
  const struct {
    const char *x, *y, *z;
    const char* message;
    const char* detail;
  } cases[] = {
      {"LN(t)", "2.8*sin(t)", "t", "Záporný argument logaritmu",
       "x(r,s)= at t = 0\nLogarithm of a number not greater than 1e-10"},
      {"2.8*cos(t)", "1/(t-0.5024000000000001)", "t", "Děleni nulou",
       "y(r,s)= at t = 0.5024\nDivision by a number not further than 1e-12 from 0"},
      {"2.8*cos(t)", "2.8*sin(t)", "SQRT(1-t)", "Záporný argument odmocniny",
       "z(r,s)= at t = 1.005\nSquare root of a negative number"},
      // A text that cannot be read fails at every t: none is told.
      {"2.8*cos(t)", "2.8*sin(t)", "t,5", "Nepřípustný znak ve výrazu",
       "z(r,s)= cannot be read at all\nThe character \",\" at position 2\n"
       "A character that means nothing in an expression"},
      {"2.8*cos(t)", "2.8*sin(t) +1", "t", "Nepřípustný znak ve výrazu",
       "y(r,s)= cannot be read at all\nA blank at position 11\n"
       "A character that means nothing in an expression"},
      {"sin(t", "2.8*sin(t)", "t", "Nespárované závorky",
       "x(r,s)= cannot be read at all\nThe parentheses do not pair up"},
  };
  for (const auto& c : cases) {
    Plot(c.x, c.y, c.z);
    ASSERT_EQ(boxes.size(), 1u) << c.z;
    EXPECT_EQ(boxes[0].text, c.message);  // the program's own message, as ever
    EXPECT_EQ(details[0], c.detail);
  }
}

TEST_F(MessagesTest, AFaultSaysWhatItCameFrom) {
  Control_Panel->EditX2->SetText("-7");  // x1 = x2
  Plot("2.8*cos(t)", "2.8*sin(t)", "t");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Floating point division by zero.");
  EXPECT_EQ(details[0], "The picture's x range is empty (x1 = x2)");
  Control_Panel->EditX2->SetText("7");
  Plot("EXP(t*1000)", "2.8*sin(t)", "t");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Floating point overflow.");
  EXPECT_EQ(details[0], "x(r,s)= at t = 0.7536\nA value beyond the range of a double");
  Plot("EXP(t*100)", "2.8*sin(t)", "t");  // a double, but far beyond the pixels
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Invalid floating point operation.");
  EXPECT_EQ(details[0], "A point lies too far outside the picture for the screen");
  Control_Panel->EditT2->SetText("1e400");
  Plot("t", "t", "t");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(details[0], "The number in the t2 box is beyond the range of a double");
  // The next report, of another fault, does not repeat an old cause.
  app->Dispatch([](forms::TObject*) { throw std::runtime_error("Range!"); }, nullptr);
  EXPECT_EQ(details.back(), "");
}

TEST_F(MessagesTest, BoxesSayHowTheirTextIsRead) {
  forms::TEdit* t2 = Control_Panel->EditT2;
  EXPECT_EQ(t2->Hint(), "");
  t2->SetText("6,3");
  EXPECT_EQ(t2->Hint(), "Read as 6");
  plots.clear();
  Activate(Draw3D);
  Activate(Control_Panel);
  ASSERT_EQ(plots.size(), 1u);
  EXPECT_EQ(plots[0].t2, 6);  // the value stays what it was
  EXPECT_TRUE(boxes.empty());
  t2->SetText("6.3");
  EXPECT_EQ(t2->Hint(), "");
  t2->SetText("2*pi");
  EXPECT_EQ(t2->Hint(), "Read as 2");

  forms::TEdit* z = Control_Panel->EditRovZ;
  z->SetText("e^t+2t");
  EXPECT_EQ(z->Hint(), "\"E\" names nothing here and is read as 1e-20\n\"2T\" is read as 2");
  z->SetText("t");
  EXPECT_EQ(z->Hint(), "");
  Control_Panel->SpinEditAlfa->SetText("45.5");
  EXPECT_EQ(Control_Panel->SpinEditAlfa->Hint(), "Not a whole number: read as 0");
}

}  // namespace

#include <QCoreApplication>
#include <QTranslator>

namespace {

// A further language is a file: with the Czech one, every word the panel adds is Czech, and
// the program's own messages stay as they are.
class CzechTest : public MessagesTest {
 protected:
  void SetUp() override {
    czech = std::make_unique<TCzechWords>();
    MessagesTest::SetUp();
  }
  void TearDown() override {
    MessagesTest::TearDown();
    czech.reset();
  }
  std::unique_ptr<TCzechWords> czech;
};

// The point's readout for reading on screen and for copying: rounding of a vector's component
// is 0 on screen only, and a length short of its precision carries its error.
TEST(GeometryReadout, ScreenAndCopy) {
  scene::TGeometry g;
  g.point = {1, 2.775557561562891e-17, -3};
  g.tangent = {0.6, 0.8, 0};
  g.arcLength = 29.479999939;
  g.arcLengthError = 4.9e-8;
  const auto line = [](const std::vector<TReadoutLine>& lines, const std::string& name) {
    for (const TReadoutLine& l : lines)
      if (l.name == name) return l.value;
    return std::string("none");
  };
  const auto screen = GeometryReadout(g, "%.10g", true), copy = GeometryReadout(g, "%.17g");
  EXPECT_EQ(line(screen, "point"), "1 0 -3");
  EXPECT_EQ(line(copy, "point"), "1 2.775557561562891e-17 -3");
  EXPECT_EQ(line(screen, "tangent"), "0.6 0.8 0");
  EXPECT_EQ(line(screen, "arc_length"), "\u2248 29.47999994 \u00b1 4.9e-08");
  EXPECT_EQ(line(copy, "arc_length"), "29.479999938999999 4.9e-08");
  g.arcLengthError = HUGE_VAL;
  EXPECT_EQ(line(GeometryReadout(g, "%.10g", true), "arc_length"),
            "\u2248 29.47999994 \u00b1 unknown");
  EXPECT_EQ(line(GeometryReadout(g, "%.17g"), "arc_length"), "29.479999938999999 inf");
  g.arcLengthError = 0;
  EXPECT_EQ(line(GeometryReadout(g, "%.10g", true), "arc_length"), "29.47999994");
  // A stop has a speed.
  g.tangentWhy.kind = scene::TWhy::TKind::Stopped;
  EXPECT_EQ(line(GeometryReadout(g, "%.17g"), "speed"), "0");
  EXPECT_EQ(line(GeometryReadout(g, "%.17g"), "tangent").rfind("undefined ", 0), 0u);
  // An undefined point: on screen its reason once, the lines after it only undefined; copied,
  // every line whole.
  const scene::TWhy undefined{scene::TWhy::TKind::Undefined, calcul::msg::LogArg, 'y', 0, {}};
  g.pointWhy = g.tangentWhy = g.speedWhy = g.curvatureWhy = g.normalWhy = g.arcLengthWhy =
      undefined;
  const std::string why = "y is undefined at t = 0: Logarithm of a number not greater than 1e-10";
  const auto onScreen = GeometryReadout(g, "%.10g", true), copied = GeometryReadout(g, "%.17g");
  for (size_t k = 1; k < onScreen.size(); ++k) {
    EXPECT_EQ(onScreen[k].value, k == 1 ? "undefined: " + why : "undefined") << onScreen[k].name;
    EXPECT_EQ(copied[k].value, "undefined " + why) << copied[k].name;
  }
}

TEST_F(CzechTest, TheReadoutSaysUndefinedInCzech) {
  scene::TGeometry g;
  g.pointWhy = g.tangentWhy = {scene::TWhy::TKind::Stopped, {}, 0, 0, {}};
  const auto lines = GeometryReadout(g, "%.10g", true);
  EXPECT_EQ(lines[1].value.rfind("nedefinováno: ", 0), 0u) << lines[1].value;
  EXPECT_EQ(lines[2].value, "nedefinováno");
}

TEST_F(CzechTest, EveryAddedWordIsTranslated) {
  Plot("LN(t)", "2.8*sin(t)", "t");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Záporný argument logaritmu");
  EXPECT_EQ(boxes[0].caption, "Chyba");  // the error box's caption is the reader's word too
  EXPECT_EQ(details[0], "x(r,s)= při t = 0\nLogaritmus čísla, které není větší než 1e-10");
  // Every message of the evaluator has its meaning in the file.
  for (const char* m :
       {calcul::msg::LogArg, calcul::msg::Tangent, calcul::msg::SqrtArg, calcul::msg::ArcSinArg,
        calcul::msg::ArcCosArg, calcul::msg::FactArg, calcul::msg::ZeroDiv, calcul::msg::NegPower,
        calcul::msg::TooLong, calcul::msg::Parens, calcul::msg::EmptyGroup, calcul::msg::NoOperand,
        calcul::msg::NoOperator, calcul::msg::NoArgument, calcul::msg::BadChar}) {
    const std::string meaning = MessageMeaning(m);
    QCoreApplication::removeTranslator(&czech->Translator());
    EXPECT_NE(meaning, MessageMeaning(m)) << m;
    QCoreApplication::installTranslator(&czech->Translator());
  }
  Control_Panel->EditRovZ->SetText("2t");
  EXPECT_EQ(Control_Panel->EditRovZ->Hint(), "\"2T\" se čte jako 2");
  Control_Panel->EditT1->SetText("6,3");
  EXPECT_EQ(Control_Panel->EditT1->Hint(), "Čte se jako 6");
  EXPECT_EQ(Draw3D->Image->ContextMenu.front().first, "Překreslit\tF5");
}

}  // namespace
