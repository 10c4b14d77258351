// songgen's reader of the song description: statements one a line, '#' comments, a trailing
// '\' continuing a line. The format is described at the top of the song file itself.
#include <cctype>
#include <sstream>

#include "tools/songgen/song.h"

namespace songgen {
namespace {

// Splits on runs of whitespace, so blank or empty text gives an empty vector. Statement relies on
// that to pass over blank lines.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// A '#' starts a comment at the start of a line or after a space; inside a word it is a sharp.
std::string StripComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
  }
  return line;
}

// The split is at the first '=', so "a=b=c" stores key "a" with value "b=c", and "a=" stores an
// empty value. A repeated key overwrites the earlier one. A word with no '=' or no key returns
// false and leaves the map alone.
bool SplitParam(const std::string& word, Params* params) {
  const size_t eq = word.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  (*params)[word.substr(0, eq)] = word.substr(eq + 1);
  return true;
}

bool ToInt(const std::string& s, int* out) {
  try {
    size_t used = 0;
    // Base 0 reads the prefix as C does: "0x10" is 16 and "010" is 8. stoi throws on empty,
    // non-numeric or overflowing text, which the catch turns into false.
    const int v = std::stoi(s, &used, 0);
    // stoi stops at the first character it cannot use, so "12x" is turned down here. *out is
    // written only after this check, and a caller's default survives a failure.
    if (used != s.size()) return false;
    *out = v;
    return true;
  } catch (...) {
    return false;
  }
}

// The state that lasts from one statement to the next. ParseSongFile sets line before each call to
// Statement, and Fail puts it in the message.
struct Reader {
  SongFile* song;
  std::string* error;
  int line = 0;
  // Points into song->patterns, whose elements may move when the vector grows, so it is taken
  // afresh after each push_back there. Null means that track lines have nowhere to go.
  PatternDesc* pattern = nullptr;

  // Returns false so that a caller can report and leave in one step with return Fail(…).
  bool Fail(const std::string& what) {
    *error = "line " + std::to_string(line) + ": " + what;
    return false;
  }

  // A missing key counts as success and leaves *out as it was, which is how the defaults in the
  // description structs and rows inherited from a base pattern survive. Ranges are for the caller
  // to check.
  bool IntParam(const Params& p, const std::string& key, int* out) {
    auto it = p.find(key);
    if (it == p.end()) return true;
    if (!ToInt(it->second, out)) return Fail("'" + key + "' needs a number, not '" + it->second + "'");
    return true;
  }

  // Carries out one joined statement, chosen by its first word. The raw text is kept beside the
  // words because titles and track bodies are cut from it with their inner spacing intact.
  bool Statement(const std::string& text) {
    const std::vector<std::string> w = Words(text);
    if (w.empty()) return true;
    const std::string& verb = w[0];
    if (verb == "title") {
      // The verb is the first word, so find lands on it and not on a later "title" in the text; 5
      // is its length.
      song->title = text.substr(text.find("title") + 5);
      while (!song->title.empty() && std::isspace(static_cast<unsigned char>(song->title.front())))
        song->title.erase(0, 1);
      return true;
    }
    if (verb == "header") {
      Params p;
      for (size_t i = 1; i < w.size(); ++i)
        if (!SplitParam(w[i], &p)) return Fail("header takes key=value, not '" + w[i] + "'");
      return IntParam(p, "speed", &song->speed) && IntParam(p, "tempo", &song->tempo) &&
             IntParam(p, "volume", &song->globalVolume);
    }
    if (verb == "channel") {
      ChannelDesc c;
      // The size test must come first, since w[1] is read right after it. Valid indices are 0 to
      // 31.
      if (w.size() < 3 || !ToInt(w[1], &c.index) || c.index < 0 || c.index >= kMaxChannels)
        return Fail("channel INDEX NAME [pan=P]");
      c.name = w[2];
      Params p;
      for (size_t i = 3; i < w.size(); ++i)
        if (!SplitParam(w[i], &p)) return Fail("channel takes pan=P, not '" + w[i] + "'");
      if (!IntParam(p, "pan", &c.pan)) return false;
      if (c.pan < 0 || c.pan > 15) return Fail("pan runs from 0 to 15");
      song->channels.push_back(c);
      return true;
    }
    if (verb == "instrument") {
      if (w.size() < 3) return Fail("instrument NAME KIND key=value…");
      InstrumentDesc in;
      in.name = w[1];
      in.kind = w[2];
      in.line = line;
      for (size_t i = 3; i < w.size(); ++i)
        if (!SplitParam(w[i], &in.params)) return Fail("instrument parameters are key=value, not '" + w[i] + "'");
      song->instruments.push_back(in);
      return true;
    }
    if (verb == "kit") {
      Params p;
      for (size_t i = 1; i < w.size(); ++i)
        if (!SplitParam(w[i], &p)) return Fail("kit takes LETTER=INSTRUMENT, volume=V, accent=V");
      // Letters, volume and accent share one parameter map, so the two settings are passed over
      // here and read below. Letters from several kit statements add up, a later one replacing the
      // same letter.
      for (const auto& [key, value] : p) {
        if (key == "volume" || key == "accent") continue;
        if (key.size() != 1 || !std::islower(static_cast<unsigned char>(key[0])))
          return Fail("a kit letter is one lower-case letter, not '" + key + "'");
        song->kit[key[0]] = value;
      }
      return IntParam(p, "volume", &song->kitVolume) && IntParam(p, "accent", &song->kitAccent);
    }
    if (verb == "pattern") {
      if (w.size() < 2) return Fail("pattern NAME [from OTHER] [rows=N]");
      PatternDesc desc;
      desc.name = w[1];
      desc.line = line;
      Params p;
      for (size_t i = 2; i < w.size(); ++i) {
        // A "from" with no word after it falls through to SplitParam, which turns it down for
        // having no '='.
        if (w[i] == "from" && i + 1 < w.size()) {
          const std::string& other = w[++i];
          const PatternDesc* base = nullptr;
          for (const PatternDesc& q : song->patterns)
            if (q.name == other) base = &q;
          if (base == nullptr) return Fail("no earlier pattern '" + other + "'");
          // The tracks are copied, so changing them in the new pattern leaves the base as it was.
          // base must not be used after the push_back below, which may move the patterns.
          desc.tracks = base->tracks;
          desc.rows = base->rows;
        } else if (!SplitParam(w[i], &p)) {
          return Fail("pattern NAME [from OTHER] [rows=N]");
        }
      }
      // Read after the loop, so rows= wins over the inherited count wherever it stands: "pattern B
      // rows=32 from A" has 32 rows even if A has 64.
      if (!IntParam(p, "rows", &desc.rows)) return false;
      if (desc.rows < 1 || desc.rows > kRows) return Fail("a pattern has 1 to 64 rows");
      for (const PatternDesc& q : song->patterns)
        if (q.name == desc.name) return Fail("pattern '" + desc.name + "' is defined twice");
      song->patterns.push_back(desc);
      pattern = &song->patterns.back();
      return true;
    }
    if (verb == "song") {
      const size_t colon = text.find(':');
      if (colon == std::string::npos || w.size() < 2) return Fail("song NAME at=N speed=S tempo=T loop=K : PATTERNS…");
      SongDesc s;
      s.name = w[1];
      s.line = line;
      Params p;
      // Only the part before the colon holds parameters. Words 0 and 1 are the verb and the name,
      // so the loop starts at 2.
      const std::vector<std::string> head = Words(text.substr(0, colon));
      for (size_t i = 2; i < head.size(); ++i)
        if (!SplitParam(head[i], &p)) return Fail("song parameters are key=value, not '" + head[i] + "'");
      if (!IntParam(p, "at", &s.at) || !IntParam(p, "speed", &s.speed) || !IntParam(p, "tempo", &s.tempo) ||
          !IntParam(p, "loop", &s.loop))
        return false;
      // The pattern names are stored as written; this function does not look them up.
      s.patterns = Words(text.substr(colon + 1));
      if (s.patterns.empty()) return Fail("a song needs at least one pattern");
      song->songs.push_back(s);
      // A song closes the current pattern, so a track line after it fails until another pattern
      // statement opens one.
      pattern = nullptr;
      return true;
    }
    // Anything else is a track of the current pattern.
    static const char* kTrackKinds[] = {"chords", "melody", "bass", "arp", "pad", "drums"};
    bool known = false;
    for (const char* k : kTrackKinds) known = known || verb == k;
    if (!known) return Fail("unknown statement '" + verb + "'");
    if (pattern == nullptr) return Fail("'" + verb + "' outside a pattern");
    TrackDesc t;
    t.kind = verb;
    t.line = line;
    const size_t colon = text.find(':');
    // Without a colon the whole statement is the head and the body stays empty.
    const std::string head = colon == std::string::npos ? text : text.substr(0, colon);
    if (colon != std::string::npos) t.body = text.substr(colon + 1);
    const std::vector<std::string> hw = Words(head);
    size_t i = 1;
    // The kind decides how many fixed words precede the parameters: chords has none, drums has its
    // channels, the rest have channels and an instrument. "pad a,b strings x=1" gives channels a
    // and b, instrument strings and parameter x=1, with i starting at 3.
    if (verb != "chords") {
      if (hw.size() < 2) return Fail(verb + " needs its channel");
      std::string list = hw[1];
      size_t start = 0;
      // Using <= lets a trailing comma yield a last, empty name: "a," becomes "a" and "".
      while (start <= list.size()) {
        const size_t comma = list.find(',', start);
        t.channels.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      i = 2;
      if (verb != "drums") {
        if (hw.size() < 3) return Fail(verb + " needs its instrument");
        t.instrument = hw[2];
        i = 3;
      }
    }
    for (; i < hw.size(); ++i)
      if (!SplitParam(hw[i], &t.params)) return Fail("track parameters are key=value, not '" + hw[i] + "'");
    // A track replaces the one of the same kind on the same channels (from a base pattern);
    // a track of "off" only takes the old one away.
    for (auto it = pattern->tracks.begin(); it != pattern->tracks.end();) {
      // Channel lists are compared in order, so "a,b" does not replace "b,a". A chords track has
      // no channels, so a new one replaces whichever chords track was there.
      if (it->kind == t.kind && it->channels == t.channels)
        it = pattern->tracks.erase(it);
      else
        ++it;
    }
    // Comparing words ignores the blanks around "off". The old track is already gone by now, so
    // skipping the push is all that "off" needs.
    if (Words(t.body) != std::vector<std::string>{"off"}) pattern->tracks.push_back(t);
    return true;
  }
};

}  // namespace

// Joins continued lines and hands each whole statement to the Reader. It stops at the first
// failure, leaving in *song what the earlier statements stored.
bool ParseSongFile(const std::string& text, SongFile* song, std::string* error) {
  Reader reader{song, error};
  std::istringstream in(text);
  std::string raw;
  std::string pending;
  int firstLine = 0;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // Comments and trailing blanks go before the backslash test, so a line can still be continued
    // when a comment follows its backslash.
    std::string line = StripComment(raw);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (pending.empty()) firstLine = number;
    if (!line.empty() && line.back() == '\\') {
      line.pop_back();
      pending += line + " ";
      continue;
    }
    pending += line;
    reader.line = firstLine;
    if (!reader.Statement(pending)) return false;
    pending.clear();
  }
  // The text may end on a continued line; what was gathered still runs as a statement.
  if (!pending.empty()) {
    reader.line = firstLine;
    if (!reader.Statement(pending)) return false;
  }
  return true;
}

}  // namespace songgen
