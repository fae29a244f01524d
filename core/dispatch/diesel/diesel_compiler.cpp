#include "dispatch/diesel/diesel_compiler.h"

#include <vector>

#include "dispatch/diesel/diesel_library.h"

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

bool opensExpression(std::u16string_view text, std::size_t at) {
  return at + 1 < text.size() && text[at] == u'$' && text[at + 1] == u'(';
}

// The ")" that closes the expression whose "$(" is at `at`, or npos when the
// text ends first. Quotes hide parentheses; a doubled quote is a literal
// quote and leaves quoting as it was.
std::size_t findClose(std::u16string_view text, std::size_t at) {
  int depth = 1;
  bool quoted = false;
  for (std::size_t i = at + 2; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'"') {
      if (i + 1 < text.size() && text[i + 1] == u'"')
        ++i;
      else
        quoted = !quoted;
    } else if (!quoted && c == u'(') {
      ++depth;
    } else if (!quoted && c == u')') {
      if (--depth == 0) return i;
    }
  }
  return npos;
}

bool isMenuCode(std::u16string_view text, std::size_t at) {
  return at + 2 < text.size() && text[at] == u'$' && (text[at + 1] == u'M' || text[at + 1] == u'm') &&
         text[at + 2] == u'=';
}

std::size_t endOfItem(std::u16string_view text, std::size_t from) {
  std::size_t end = text.find_first_of(u",)", from);
  return end == npos ? text.size() : end;
}

void appendCapped(std::u16string& out, std::u16string_view text) {
  if (out.size() >= kDieselTextMax) return;
  out.append(text.substr(0, kDieselTextMax - out.size()));
}

std::u16string capped(std::u16string text) {
  if (text.size() > kDieselTextMax) text.resize(kDieselTextMax);
  return text;
}

}  // namespace

std::u16string dieselCompiler::getVar(std::u16string_view) { return u"%VAR%"; }

std::u16string dieselCompiler::getEnv(std::u16string_view) { return u"%ENV%"; }

const char16_t* dieselCompiler::expand(const char16_t* text, std::u16string& out, unsigned switches) {
  if (!text) return nullptr;
  std::size_t length = 0;
  while (length < kDieselTextMax && text[length]) ++length;
  int expressions = 0;
  return text + expandAt(std::u16string_view(text, length), out, switches, {0, &expressions});
}

std::size_t dieselCompiler::expandAt(std::u16string_view text, std::u16string& out, unsigned switches,
                                     progress here) {
  bool quoted = false;
  std::size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    if ((switches & dieselStopAtMenu) && !quoted && isMenuCode(text, i)) return i;
    if (c == u'"') {
      if (i + 1 < text.size() && text[i + 1] == u'"') {
        appendCapped(out, u"\"");
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
      continue;
    }
    if (c != u'$') {
      appendCapped(out, text.substr(i, 1));
      ++i;
      continue;
    }
    if (opensExpression(text, i)) {
      std::size_t close = findClose(text, i);
      if (close != npos) {
        if (switches & dieselEvaluate) appendCapped(out, evaluateAt(text.substr(i, close + 1 - i), here));
        i = close + 1;
        continue;
      }
    }
    if (isMenuCode(text, i)) {
      i += 3;
      continue;
    }
    std::size_t end = text.find_first_of(u" \n", i);
    i = end == npos ? text.size() : end + 1;
  }
  return i;
}

std::u16string dieselCompiler::evaluate(std::u16string_view expression) {
  int expressions = 0;
  return evaluateAt(expression, {0, &expressions});
}

std::u16string dieselCompiler::evaluateAt(std::u16string_view expression, progress here) {
  if (!opensExpression(expression, 0)) return std::u16string();
  std::size_t at = 2;
  if (here.depth >= kDieselDepthMax || ++*here.expressions > kDieselExpressionsMax) {
    std::u16string name(expression.substr(at, endOfItem(expression, at) - at));
    return capped(u"$(" + name + u")??");
  }

  // The name or one argument: an inner expression's result, or plain text.
  auto readItem = [&](std::u16string& item) {
    if (opensExpression(expression, at)) {
      std::size_t close = findClose(expression, at);
      if (close != npos) {
        item = evaluateAt(expression.substr(at, close + 1 - at), here.deeper());
        at = endOfItem(expression, close + 1);
        return;
      }
    }
    std::size_t end = endOfItem(expression, at);
    item.assign(expression.substr(at, end - at));
    at = end;
  };

  std::u16string name;
  readItem(name);
  std::vector<std::u16string> args;
  while (at < expression.size() && expression[at] == u',') {
    ++at;
    readItem(args.emplace_back());
  }
  return callFunctionAt(name, args.data(), int(args.size()), here);
}

std::u16string dieselCompiler::callFunction(std::u16string_view name, const std::u16string* args, int count) {
  if (!args) count = 0;
  int expressions = 0;
  return callFunctionAt(name, args, count, {0, &expressions});
}

std::u16string dieselCompiler::callFunctionAt(std::u16string_view name, const std::u16string* args, int count,
                                              progress here) {
  std::u16string written(name);
  const dieselFunction* function = findDieselFunction(name);
  if (!function) return capped(u"$(" + written + u",?\?)");
  if (count < 0 || count < function->minArgs || count > function->maxArgs) return capped(u"$(" + written + u")??");
  dieselCall call(*this, args, count, here);
  return capped(function->run(call));
}
