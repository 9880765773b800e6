#include "app/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace app {
namespace {

using Phase = engine::TouchEvent::Phase;
using Kind = ReplayEvent::Kind;

constexpr const char* kMagic = "hideseek-replay";

// Floats in their shortest form that reads back to the same bits.
std::string Exact(float v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

const char* PhaseName(Phase p) {
  switch (p) {
    case Phase::Began: return "began";
    case Phase::Moved: return "moved";
    case Phase::Ended: return "ended";
    case Phase::Cancelled: return "cancelled";
  }
  return "?";
}

std::optional<Phase> PhaseNamed(std::string_view name) {
  for (Phase p : {Phase::Began, Phase::Moved, Phase::Ended, Phase::Cancelled})
    if (name == PhaseName(p)) return p;
  return std::nullopt;
}

// The words of a line, split on spaces; `rest` keeps the text after the first `keep` words
// (a JSON member may hold spaces).
struct Words {
  std::vector<std::string_view> words;
  std::string_view rest;
};
Words Split(std::string_view line, size_t keep) {
  Words out;
  size_t at = 0;
  while (at < line.size() && out.words.size() < keep) {
    while (at < line.size() && line[at] == ' ') ++at;
    const size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) out.words.push_back(line.substr(at, end - at));
    at = end;
  }
  while (at < line.size() && line[at] == ' ') ++at;
  out.rest = line.substr(std::min(at, line.size()));
  return out;
}

template <class T> bool Parse(std::string_view text, T& out) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool FiniteFloat(std::string_view text, float& out) { return Parse(text, out) && std::isfinite(out); }

// One stored value: ["KEY","int",5], ["KEY","float",0.5] or ["KEY","string","text"].
std::optional<engine::PreferenceStore::Entry> StoreEntry(std::string_view text) {
  const std::optional<Json> j = engine::ParseJson(text);
  if (!j || !j->is_array() || j->size() != 3 || !(*j)[0].is_string() || !(*j)[1].is_string()) return std::nullopt;
  engine::PreferenceStore::Entry entry{(*j)[0].get<std::string>(), int32_t{0}};
  const std::string type = (*j)[1].get<std::string>();
  const Json& v = (*j)[2];
  if (type == "int" && v.is_number_integer()) entry.value = v.get<int32_t>();
  else if (type == "float" && v.is_number()) entry.value = v.get<float>();
  else if (type == "string" && v.is_string()) entry.value = v.get<std::string>();
  else return std::nullopt;
  return entry;
}

Json StoreLine(const engine::PreferenceStore::Entry& e) {
  return std::visit(
      [&](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        const char* type = std::is_same_v<T, int32_t> ? "int" : std::is_same_v<T, float> ? "float" : "string";
        return Json::array({e.key, type, v});
      },
      e.value);
}

class Reader {
public:
  explicit Reader(std::string& error) : error_(error) {}

  bool Fail(size_t line, const std::string& why) {
    error_ = "line " + std::to_string(line) + ": " + why;
    return false;
  }

  bool HeaderLine(size_t n, std::string_view line, Replay& r, bool& begun) {
    const Words w = Split(line, 1);
    const std::string_view key = w.words.empty() ? "" : w.words[0];
    const std::string_view value = w.rest;
    ReplayHeader& h = r.header;
    float f = 0;
    auto number = [&](std::optional<float>& into) {
      if (!FiniteFloat(value, f)) return Fail(n, std::string(key) + " needs a number");
      into = f;
      return true;
    };
    if (key == "begin") begun = true;
    else if (key == "game") h.game = value;
    else if (key == "content") h.content = value;
    else if (key == "seed") { if (!Parse(value, h.seed)) return Fail(n, "seed needs a whole number"); }
    else if (key == "fps") { if (!Parse(value, h.fixedFps) || h.fixedFps < 1 || h.fixedFps > 1000) return Fail(n, "fps needs a whole number 1..1000"); }
    else if (key == "time-scale") { if (!FiniteFloat(value, h.timeScale) || h.timeScale < 0) return Fail(n, "time-scale needs a number >= 0"); }
    else if (key == "ad-fill") return number(h.adFill);
    else if (key == "ad-latency") return number(h.adLatency);
    else if (key == "ad-fail-display") return number(h.adFailDisplay);
    else if (key == "offline") h.offline = true;
    else if (key == "lang") h.lang = value;
    else if (key == "ab-sample") h.abSample = value;
    else if (key == "screen") { if (!Screen(n, value, h.screenWidth, h.screenHeight, h.screenDpi)) return false; }
    else if (key == "store") {
      std::optional<engine::PreferenceStore::Entry> e = StoreEntry(value);
      if (!e) return Fail(n, "store needs [\"KEY\", \"int\"|\"float\"|\"string\", value]");
      h.store.push_back(std::move(*e));
    } else return Fail(n, "unknown header line \"" + std::string(key) + "\"");
    return true;
  }

  bool Screen(size_t n, std::string_view text, int& w, int& h, float& dpi) {
    const Words s = Split(text, 3);
    if (s.words.size() != 3 || !s.rest.empty() || !Parse(s.words[0], w) || !Parse(s.words[1], h) ||
        !FiniteFloat(s.words[2], dpi) || w < 1 || h < 1 || dpi <= 0)
      return Fail(n, "screen needs WIDTH HEIGHT DPI");
    return true;
  }

  bool BodyLine(size_t n, std::string_view line, Replay& r) {
    const Words head = Split(line, 2);
    if (head.words.size() == 2 && head.words[0] == "end") return End(n, line, r);
    uint64_t frame = 0;
    if (head.words.size() < 2 || !Parse(head.words[0], frame)) return Fail(n, "expected \"FRAME kind ...\" or \"end ...\"");
    if (frame < lastFrame_) return Fail(n, "frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame_));
    lastFrame_ = frame;
    const std::string_view kind = head.words[1];
    const std::string_view rest = head.rest;
    ReplayEvent e;
    e.frame = frame;
    if (kind == "dt") {
      e.kind = Kind::FrameTime;
      if (!FiniteFloat(rest, e.seconds) || e.seconds < 0) return Fail(n, "dt needs seconds >= 0");
    } else if (kind == "screen") {
      e.kind = Kind::Screen;
      if (!Screen(n, rest, e.width, e.height, e.dpi)) return false;
    } else if (kind == "touch") {
      e.kind = Kind::Touch;
      const Words t = Split(rest, 4);
      std::optional<Phase> phase = t.words.size() == 4 ? PhaseNamed(t.words[0]) : std::nullopt;
      float x = 0, y = 0;
      if (!phase || !t.rest.empty() || !Parse(t.words[1], e.touch.fingerId) || !FiniteFloat(t.words[2], x) ||
          !FiniteFloat(t.words[3], y))
        return Fail(n, "touch needs began|moved|ended|cancelled FINGER X Y");
      e.touch.phase = *phase;
      e.touch.position = {x, y};
    } else if (kind == "pause") {
      e.kind = Kind::Pause;
      if (rest != "1" && rest != "0") return Fail(n, "pause needs 1 (leaving) or 0 (coming back)");
      e.paused = rest == "1";
    } else if (kind == "act") {
      e.kind = Kind::Act;
      std::optional<Json> act = engine::ParseJson(rest);
      if (!act || !act->is_object() || !act->contains("cmd")) return Fail(n, "act needs a driver command such as {\"cmd\":\"lose\"}");
      e.act = std::move(*act);
    } else if (kind == "hash") {
      const Words t = Split(rest, 2);
      ReplayHash hash{.frame = frame};
      if (t.words.size() != 2 || !t.rest.empty() || !Parse(t.words[0], hash.second)) return Fail(n, "hash needs SECOND HEX");
      hash.hash = t.words[1];
      r.hashes.push_back(std::move(hash));
      return true;
    } else {
      return Fail(n, "unknown event \"" + std::string(kind) + "\"");
    }
    r.events.push_back(std::move(e));
    return true;
  }

  bool End(size_t n, std::string_view line, Replay& r) {
    const Words w = Split(line, 3);
    ReplayEnd end;
    std::optional<Json> summary = w.words.size() == 3 ? engine::ParseJson(w.rest) : std::nullopt;
    if (!summary || !summary->is_object() || !Parse(w.words[1], end.frame))
      return Fail(n, "end needs FRAME HEX {summary}");
    end.hash = w.words[2];
    end.summary = std::move(*summary);
    r.end = std::move(end);
    return true;
  }

private:
  std::string& error_;
  uint64_t lastFrame_ = 0;
};

}  // namespace

uint64_t Replay::LastFrame() const {
  uint64_t last = end ? end->frame : 0;
  if (!events.empty()) last = std::max(last, events.back().frame);
  if (!hashes.empty()) last = std::max(last, hashes.back().frame);
  return last;
}

void WriteReplayHeader(std::ostream& out, const ReplayHeader& h) {
  out << kMagic << ' ' << kReplayVersion << '\n';
  out << "game " << h.game << '\n' << "content " << h.content << '\n';
  out << "seed " << h.seed << '\n' << "fps " << h.fixedFps << '\n' << "time-scale " << Exact(h.timeScale) << '\n';
  if (h.adFill) out << "ad-fill " << Exact(*h.adFill) << '\n';
  if (h.adLatency) out << "ad-latency " << Exact(*h.adLatency) << '\n';
  if (h.adFailDisplay) out << "ad-fail-display " << Exact(*h.adFailDisplay) << '\n';
  if (h.offline) out << "offline\n";
  if (!h.lang.empty()) out << "lang " << h.lang << '\n';
  if (!h.abSample.empty()) out << "ab-sample " << h.abSample << '\n';
  out << "screen " << h.screenWidth << ' ' << h.screenHeight << ' ' << Exact(h.screenDpi) << '\n';
  for (const auto& entry : h.store) out << "store " << engine::DumpJson(StoreLine(entry)) << '\n';
  out << "begin\n";
}

void WriteReplayEvent(std::ostream& out, const ReplayEvent& e) {
  out << e.frame << ' ';
  switch (e.kind) {
    case Kind::FrameTime: out << "dt " << Exact(e.seconds); break;
    case Kind::Screen: out << "screen " << e.width << ' ' << e.height << ' ' << Exact(e.dpi); break;
    case Kind::Touch:
      out << "touch " << PhaseName(e.touch.phase) << ' ' << e.touch.fingerId << ' ' << Exact(e.touch.position.x) << ' '
          << Exact(e.touch.position.y);
      break;
    case Kind::Pause: out << "pause " << (e.paused ? 1 : 0); break;
    case Kind::Act: out << "act " << engine::DumpJson(e.act); break;
  }
  out << '\n';
}

std::string ReplayHashLine(const ReplayHash& h) {
  return std::to_string(h.frame) + " hash " + std::to_string(h.second) + ' ' + h.hash;
}

void WriteReplayEnd(std::ostream& out, const ReplayEnd& end) {
  out << "end " << end.frame << ' ' << end.hash << ' ' << engine::DumpJson(end.summary) << '\n';
}

std::optional<Replay> ReadReplay(std::istream& in, std::string& error) {
  Replay r;
  Reader reader(error);
  std::string line;
  size_t n = 0;
  bool begun = false;
  while (std::getline(in, line)) {
    ++n;
    // A run killed while writing leaves its last line without an end.
    if (in.eof() && !line.empty()) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (n == 1) {
      const Words w = Split(line, 2);
      int version = 0;
      if (w.words.size() != 2 || w.words[0] != kMagic || !Parse(w.words[1], version))
        return reader.Fail(n, "not a replay file (it starts with \"hideseek-replay 1\")"), std::nullopt;
      if (version != kReplayVersion)
        return reader.Fail(n, "replay version " + std::to_string(version) + "; this game reads version " +
                                  std::to_string(kReplayVersion)),
               std::nullopt;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    if (r.end) return reader.Fail(n, "nothing may follow the end line"), std::nullopt;
    const bool ok = begun ? reader.BodyLine(n, line, r) : reader.HeaderLine(n, line, r, begun);
    if (!ok) return std::nullopt;
  }
  if (n == 0) return reader.Fail(1, "the file is empty"), std::nullopt;
  if (!begun) return reader.Fail(n, "the header has no \"begin\" line"), std::nullopt;
  return r;
}

}  // namespace app
