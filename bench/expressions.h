/*
 * Pairs each expression in the evaluator's language with its muParser counterpart, so that
 * benchmarks sharing a name time the same arithmetic.
 */
#pragma once

#include <string>
#include <vector>

namespace bench {

struct TNamedExpression {
  // Suffix of the benchmark names; the main looks up default_x, default_y and default_z, and a
  // name it cannot find passes its target unchecked.
  std::string name;
  // EvaluateCold appends "+0" to "+8", so leave two characters below the length limit.
  std::string ours;  // our language
  // Not a plain respelling: SIN(T)^2 becomes sin(t^2), SQR(a) becomes (a)^2, and FA(5) is written
  // out as 120.
  std::string peer;  // the same in muparser's
};

// The three default expressions and longer ones with every function and nested groups.
inline const std::vector<TNamedExpression>& Expressions() {
  // Built on first call, so registration during static initialization can already read it.
  static const std::vector<TNamedExpression> all = {
      {"default_x", "2.8*cos(t)", "2.8*cos(t)"},
      {"default_y", "2.8*sin(t)", "2.8*sin(t)"},
      {"default_z", "t", "t"},
      {"mixed_100",
       "(SIN(T)+COS(T))*(EXP(T/10)-LN(T+2))/(ABS(T-3)+1)+SQR(T)-SQRT(T+1)+ARCTAN(T)*TAN(T/7)",
       "(sin(t)+cos(t))*(exp(t/10)-ln(t+2))/(abs(t-3)+1)+(t)^2-sqrt(t+1)+atan(t)*tan(t/7)"},
      {"mixed_170",
       "((SIN(T)^2+COS(T))*(EXP((T/10))-LN((T+2))))/((ABS((T-3))+1)*(1+ARCSIN((T/20))))"
       "+SQR((T-1))-SQRT((T+1))+ARCCOS((T/30))*ARCTAN((T*T))-2.5*PI+FA(4)",
       "((sin(t^2)+cos(t))*(exp((t/10))-ln((t+2))))/((abs((t-3))+1)*(1+asin((t/20))))"
       "+((t-1))^2-sqrt((t+1))+acos((t/30))*atan((t*t))-2.5*_pi+24"},
      {"mixed_250",
       "(((SIN(T)+COS(T/2))*(SIN(T/3)+COS(T/4)))/((1+ABS(SIN(T)))*(2+ABS(COS(T)))))"
       "+((EXP((T/50))*LN((T+3)))-(SQRT((T+4))*SQR((T-2))))/(1+TAN((T/9))^2)"
       "+ARCTAN((T-1))*ARCSIN((T/40))-ARCCOS((T/45))+FA(5)/PI-((T+1)*(T+2)*(T+3))",
       "(((sin(t)+cos(t/2))*(sin(t/3)+cos(t/4)))/((1+abs(sin(t)))*(2+abs(cos(t)))))"
       "+((exp((t/50))*ln((t+3)))-(sqrt((t+4))*((t-2))^2))/(1+tan((t/9)^2))"
       "+atan((t-1))*asin((t/40))-acos((t/45))+120/_pi-((t+1)*(t+2)*(t+3))"},
  };
  return all;
}

}  // namespace bench
