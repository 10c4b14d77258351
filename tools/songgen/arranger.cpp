// songgen's arranger: turns each pattern's tracks (chords, melodies, bass and arpeggio steps,
// pad voicings, drum steps) into cells, adds each song's speed, tempo and loop jump, and lays
// the songs out in the order list.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "tools/songgen/song.h"

namespace songgen {
namespace {

// Arrange first fills the name maps for channels and instruments, because tracks refer to both by
// name, and then compiles each pattern once. Within a pattern, Chords spreads the chord track into
// one entry a row, which the bass, arpeggio and pad methods read while they write cells. For each
// place in a song, a copy of the compiled pattern takes the control effects and is stored unless
// an equal one is there already. Arranger's methods share one error text and return false on
// failure, which ends the whole arrangement.
constexpr uint8_t kSetSpeed = 1;       // A
constexpr uint8_t kJump = 2;           // B
constexpr uint8_t kBreak = 3;          // C
constexpr uint8_t kVolumeSlide = 4;    // D
constexpr uint8_t kPortaDown = 5;      // E
constexpr uint8_t kPortaUp = 6;        // F
constexpr uint8_t kTonePorta = 7;      // G
constexpr uint8_t kVibrato = 8;        // H
constexpr uint8_t kVibratoSlide = 11;  // K
constexpr uint8_t kSpecial = 19;       // S
constexpr uint8_t kTempo = 20;         // T
constexpr uint8_t kNoteOff = 254;
constexpr uint8_t kOrderMarker = 254;
constexpr uint8_t kOrderEnd = 255;

struct Chord {
  int root = 0;                // pitch class 0..11
  std::vector<int> intervals;  // from the root, ascending, first 0
  int bass = 0;                // pitch class of the lowest note
};

// Note numbers count semitones from C-0: octave x 12 + semitone.
bool ParseNoteName(const std::string& s, size_t* at, int* pitchClass) {
  static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // a … g
  if (*at >= s.size()) return false;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(s[*at])));
  if (letter < 'a' || letter > 'g') return false;
  int pc = kLetters[letter - 'a'];
  // The position moves past the letter and its accidentals, so the caller reads on from there. The
  // pitch class wraps at the end: cb is 0 - 1, which becomes 11.
  ++*at;
  while (*at < s.size() && (s[*at] == '#' || s[*at] == 'b')) {
    // 'b' after a letter is a flat; a chord's quality never starts with b.
    pc += s[*at] == '#' ? 1 : -1;
    ++*at;
  }
  *pitchClass = (pc + 12) % 12;
  return true;
}

bool ParseNote(const std::string& s, int* note) {
  size_t at = 0;
  int pc = 0;
  // Exactly one digit must follow the name and end the text, so octaves run from 0 to 9; f#4 is 4
  // x 12 + 6 = 54.
  if (!ParseNoteName(s, &at, &pc) || at + 1 != s.size() || !std::isdigit(static_cast<unsigned char>(s[at])))
    return false;
  *note = (s[at] - '0') * 12 + pc;
  return true;
}

bool ParseChord(const std::string& s, Chord* chord) {
  size_t at = 0;
  if (!ParseNoteName(s, &at, &chord->root)) return false;
  // Am7/G splits into root 9, quality "m7" and bass 7. Without a slash the quality is all the text
  // after the root, and the bass stays the root.
  const size_t slash = s.find('/', at);
  const std::string quality = s.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
  static const std::map<std::string, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},     {"7", {0, 4, 7, 10}},    {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},   {"sus4", {0, 5, 7}},     {"sus2", {0, 2, 7}},
      {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}}, {"add9", {0, 4, 7, 14}}, {"5", {0, 7}},
  };
  auto q = kQualities.find(quality);
  if (q == kQualities.end()) return false;
  chord->intervals = q->second;
  chord->bass = chord->root;
  if (slash != std::string::npos) {
    size_t b = slash + 1;
    if (!ParseNoteName(s, &b, &chord->bass) || b != s.size()) return false;
  }
  return true;
}

// The octave goes into the high four bits and the semitone into the low four: 54 is octave 4,
// semitone 6, so 0x46.
uint8_t NoteByte(int note) { return static_cast<uint8_t>(((note / 12) << 4) | (note % 12)); }

// "F#5:4" → text and a duration; the duration stays as it was when the token has none.
bool SplitDuration(const std::string& token, std::string* head, std::string* tail, int* duration) {
  // A token without a colon is all head, so modifiers can only follow a written duration: e5:8~\2
  // gives the head e5, the duration 8 and the tail ~\2.
  const size_t colon = token.find(':');
  if (colon == std::string::npos) {
    *head = token;
    tail->clear();
    return true;
  }
  *head = token.substr(0, colon);
  size_t end = colon + 1;
  while (end < token.size() && std::isdigit(static_cast<unsigned char>(token[end]))) ++end;
  if (end == colon + 1) return false;
  *duration = std::atoi(token.substr(colon + 1, end - colon - 1).c_str());
  *tail = token.substr(end);
  // A zero duration is refused, as the callers advance by it.
  return *duration > 0;
}

std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string t;
  while (in >> t) out.push_back(t);
  return out;
}

// The working state of one Arrange call. It refers to the caller's song and error text rather than
// owning them, so both must outlive it, and the maps and channel count must be filled before a
// pattern is compiled.
struct Arranger {
  const SongFile& song;
  std::string* error;
  std::map<std::string, int> channelOf;
  // Numbers start at 1, because 0 in a cell means no instrument.
  std::map<std::string, int> instrumentOf;
  // The highest channel index plus one, which need not be the number of channels: indexes 0 and 3
  // alone give 4.
  int channels = 0;

  bool Fail(int line, const std::string& what) {
    *error = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
    return false;
  }

  bool Param(const TrackDesc& t, const std::string& key, int fallback, int* out) {
    auto it = t.params.find(key);
    if (it == t.params.end()) {
      *out = fallback;
      return true;
    }
    char* end = nullptr;
    // Base 0 takes decimal, hexadecimal such as 0x41, and octal after a leading zero, so 010 is 8.
    // The check below refuses an empty value and anything left after the number.
    const long v = std::strtol(it->second.c_str(), &end, 0);
    if (end == it->second.c_str() || *end != 0) return Fail(t.line, "'" + key + "' needs a number");
    *out = static_cast<int>(v);
    return true;
  }
  bool NoteParam(const TrackDesc& t, const std::string& key, int fallback, int* out) {
    auto it = t.params.find(key);
    if (it == t.params.end()) {
      *out = fallback;
      return true;
    }
    if (!ParseNote(it->second, out)) return Fail(t.line, "'" + key + "' needs a note such as c4");
    return true;
  }

  bool Channel(const TrackDesc& t, const std::string& name, int* out) {
    auto it = channelOf.find(name);
    if (it == channelOf.end()) return Fail(t.line, "no channel named '" + name + "'");
    *out = it->second;
    return true;
  }
  bool Instrument(int line, const std::string& name, int* out) {
    auto it = instrumentOf.find(name);
    if (it == instrumentOf.end()) return Fail(line, "no instrument named '" + name + "'");
    *out = it->second;
    return true;
  }

  // One effect a cell: a vibrato and a volume slide on the same row become K.
  bool SetCommand(int line, Cell& cell, uint8_t command, uint8_t parameter, int row) {
    if (cell.command == 0) {
      cell.command = command;
      cell.parameter = parameter;
      return true;
    }
    // K carries only the slide's parameter and goes on with the vibrato's last settings, so the
    // slide's value replaces the vibrato's.
    if (cell.command == kVibrato && command == kVolumeSlide) {
      cell.command = kVibratoSlide;
      cell.parameter = parameter;
      return true;
    }
    // Here the cell already holds the slide's parameter, which must stay; the vibrato's is
    // dropped.
    if (cell.command == kVolumeSlide && command == kVibrato) {
      cell.command = kVibratoSlide;
      return true;
    }
    return Fail(line, "two effects meet on row " + std::to_string(row));
  }

  // Steps of one character a row; a shorter string repeats through the pattern.
  bool Steps(const TrackDesc& t, int rows, std::string* steps) {
    steps->clear();
    // Spaces and bar lines are only there for the reader and take up no row.
    for (char c : t.body)
      if (!std::isspace(static_cast<unsigned char>(c)) && c != '|') steps->push_back(c);
    // The length must divide the rows for the repeats to end with the pattern: 16 steps fill 64
    // rows four times, while 24 are refused, and so is a string longer than the pattern.
    if (steps->empty() || rows % static_cast<int>(steps->size()) != 0)
      return Fail(t.line, "the steps (" + std::to_string(steps->size()) + ") do not divide the pattern's " +
                              std::to_string(rows) + " rows");
    // A copy, because the string itself grows as it is repeated.
    const std::string once = *steps;
    while (static_cast<int>(steps->size()) < rows) *steps += once;
    return true;
  }

  // The chord sounding on each row.
  bool Chords(const PatternDesc& p, std::vector<Chord>* byRow, std::vector<bool>* changes) {
    // Rows start with a chord that has no intervals. Without a chord track they stay that way,
    // which Bass and Arp take as a missing chord, while Pad finds no changes and writes nothing.
    byRow->assign(static_cast<size_t>(p.rows), Chord{});
    changes->assign(static_cast<size_t>(p.rows), false);
    const TrackDesc* track = nullptr;
    for (const TrackDesc& t : p.tracks)
      if (t.kind == "chords") track = &t;
    if (track == nullptr) return true;
    int row = 0;
    // The duration carries over to later tokens, so "Am:8 F" gives both chords 8 rows.
    int duration = 16;
    for (const std::string& token : Tokens(track->body)) {
      if (token == "|") continue;
      std::string head;
      std::string tail;
      Chord chord;
      if (!SplitDuration(token, &head, &tail, &duration) || !tail.empty() || !ParseChord(head, &chord))
        return Fail(track->line, "'" + token + "' is not a chord such as Am:16 or C/E:8");
      // Tested before the rows are written, since both vectors hold exactly the pattern's rows.
      if (row + duration > p.rows) return Fail(track->line, "the chords run past the pattern's end");
      (*changes)[static_cast<size_t>(row)] = true;
      for (int r = row; r < row + duration; ++r) (*byRow)[static_cast<size_t>(r)] = chord;
      row += duration;
    }
    // The chords must fill the pattern exactly, so that no row is left with an empty chord.
    if (row != p.rows)
      return Fail(track->line, "the chords fill " + std::to_string(row) + " of " + std::to_string(p.rows) + " rows");
    return true;
  }

  bool Melody(const TrackDesc& t, int rows, Pattern& pattern) {
    int channel = 0;
    int instrument = 0;
    int volume = 0;
    int porta = 0;
    int vibrato = 0;
    int vibratoDelay = 0;
    int transpose = 0;
    if (!Channel(t, t.channels[0], &channel) || !Instrument(t.line, t.instrument, &instrument) ||
        !Param(t, "vol", 48, &volume) || !Param(t, "porta", 0x10, &porta) || !Param(t, "vib", 0x41, &vibrato) ||
        !Param(t, "vibdelay", 4, &vibratoDelay) || !Param(t, "transpose", 0, &transpose))
      return false;
    int row = 0;
    int duration = 4;
    // -1 means that no volume is waiting. A token such as v40 sets the volume of the next note
    // only; after that the track's own volume applies again.
    int nextVolume = -1;
    for (const std::string& token : Tokens(t.body)) {
      if (token == "|") {
        // Bar lines check the writing: a bar is 16 rows, so a wrong duration is reported near
        // where it was made.
        if (row % 16 != 0) return Fail(t.line, "a bar line at row " + std::to_string(row) + ", inside a bar");
        continue;
      }
      if (token[0] == 'v' && token.size() > 1 && std::isdigit(static_cast<unsigned char>(token[1]))) {
        nextVolume = std::clamp(std::atoi(token.c_str() + 1), 0, 64);
        continue;
      }
      if (token[0] == 'p' && token.size() > 1 && std::isdigit(static_cast<unsigned char>(token[1]))) {
        // A pan takes up no row and lands on the row of the next token. After the last note that
        // row is past the end, so it must be refused before the cell is touched.
        if (row >= rows) return Fail(t.line, "a pan past the pattern's end");
        const int pan = std::clamp(std::atoi(token.c_str() + 1), 0, 15);
        // S8x sets the pan, so p12 becomes 0x8C. It fills the row's effect column, so a gliding
        // note on the same row fails.
        if (!SetCommand(t.line, pattern.cells[row][channel], kSpecial, static_cast<uint8_t>(0x80 | pan), row))
          return false;
        continue;
      }
      std::string head;
      std::string tail;
      if (!SplitDuration(token, &head, &tail, &duration)) return Fail(t.line, "bad duration in '" + token + "'");
      // This check covers all the cell writes below, which stay between row and row + duration.
      if (row + duration > rows) return Fail(t.line, "'" + token + "' runs past the pattern's end");
      // The cells are left alone, so a note that is sounding goes on; r instead stops it with a
      // note off.
      if (head == "_") {
        row += duration;
        continue;
      }
      Cell& first = pattern.cells[row][channel];
      if (head == "r") {
        first.note = kNoteOff;
        row += duration;
        continue;
      }
      // A leading ^ makes the channel slide to this note from the one before, at the speed in the
      // porta parameter.
      const bool glide = head[0] == '^';
      if (glide) head.erase(0, 1);
      int note = 0;
      if (!ParseNote(head, &note)) return Fail(t.line, "'" + token + "' is not a note such as e5:4");
      note += transpose;
      first.note = NoteByte(note);
      first.instrument = static_cast<uint8_t>(instrument);
      first.volume = nextVolume >= 0 ? nextVolume : volume;
      nextVolume = -1;
      if (glide && !SetCommand(t.line, first, kTonePorta, static_cast<uint8_t>(porta), row)) return false;
      // Modifiers act on the rows after the note's first.
      size_t at = 0;
      // Each modifier is one character with an optional number, and several may follow each other.
      // With a vibrato delay of 4, e5:8~\2 puts vibrato on the note's rows 4 to 7; the slide then
      // fills rows 1 to 3 as D and turns rows 4 to 7 into K.
      while (at < tail.size()) {
        const char m = tail[at++];
        int amount = 0;
        while (at < tail.size() && std::isdigit(static_cast<unsigned char>(tail[at])))
          amount = amount * 10 + (tail[at++] - '0');
        // The amount must fit in four bits, because a slide shares its byte between up and down.
        amount = std::clamp(amount, 0, 15);
        for (int r = row + 1; r < row + duration; ++r) {
          Cell& cell = pattern.cells[r][channel];
          bool ok = true;
          if (m == '~') {
            // The first rows stay free of vibrato, so the note settles before it begins to waver.
            if (r - row >= vibratoDelay) ok = SetCommand(t.line, cell, kVibrato, static_cast<uint8_t>(vibrato), r);
          } else if (m == '\\') {
            ok = SetCommand(t.line, cell, kVolumeSlide, static_cast<uint8_t>(amount ? amount : 1), r);
          } else if (m == '/') {
            // An upward slide has its amount in the high four bits and a downward one in the low
            // four: /3 gives 0x30 and \3 gives 0x03. Without a number the amount is 1.
            ok = SetCommand(t.line, cell, kVolumeSlide, static_cast<uint8_t>((amount ? amount : 1) << 4), r);
          } else if (m == 'd') {
            ok = SetCommand(t.line, cell, kPortaDown, static_cast<uint8_t>(amount ? amount : 1), r);
          } else if (m == 'u') {
            ok = SetCommand(t.line, cell, kPortaUp, static_cast<uint8_t>(amount ? amount : 1), r);
          } else {
            return Fail(t.line, std::string("unknown note modifier '") + m + "' in '" + token + "'");
          }
          if (!ok) return false;
        }
      }
      if (glide) {
        // Parameter 0 goes on with the speed set on the first row. A modifier that has already
        // filled one of these rows makes the glide fail.
        for (int r = row + 1; r < row + duration; ++r)
          if (!SetCommand(t.line, pattern.cells[r][channel], kTonePorta, 0, r)) return false;
      }
      row += duration;
    }
    if (row > rows) return Fail(t.line, "the melody runs past the pattern's end");
    return true;
  }

  // Bass steps: R root (or the chord's bass note), 3 5 7 chord tones above it, o the root an
  // octave up, - note off, . nothing.
  // What a track of one step per row reads from its description (bass and arpeggio).
  struct StepTrack {
    int channel = 0;
    int instrument = 0;
    int volume = 0;
    int low = 0;
    // 0 leaves the notes uncut.
    int cut = 0;
    std::string steps;
  };

  bool ReadStepTrack(const TrackDesc& t, int rows, int defaultVolume, int defaultLow, StepTrack* out) {
    // The chain stops at the first failure, so its message is not overwritten by a later one.
    return Channel(t, t.channels[0], &out->channel) && Instrument(t.line, t.instrument, &out->instrument) &&
           Param(t, "vol", defaultVolume, &out->volume) && NoteParam(t, "low", defaultLow, &out->low) &&
           Param(t, "cut", 0, &out->cut) && Steps(t, rows, &out->steps);
  }

  bool Bass(const TrackDesc& t, int rows, const std::vector<Chord>& chords, Pattern& pattern) {
    StepTrack track;
    // The default low is 28, which is e2.
    if (!ReadStepTrack(t, rows, 52, 28, &track)) return false;
    const int channel = track.channel, instrument = track.instrument, volume = track.volume, low = track.low,
              cut = track.cut;
    const std::string& steps = track.steps;
    for (int r = 0; r < rows; ++r) {
      const char s = steps[static_cast<size_t>(r)];
      if (s == '.') continue;
      Cell& cell = pattern.cells[r][channel];
      if (s == '-') {
        cell.note = kNoteOff;
        continue;
      }
      const Chord& chord = chords[static_cast<size_t>(r)];
      // The chord has no intervals when the pattern has no chord track.
      if (chord.intervals.empty()) return Fail(t.line, "bass steps need chords");
      // The first note at or above low with the chord's bass pitch. C's remainder can be negative,
      // hence the added 12: for pitch 0 and low 28, -28 % 12 is -4, which becomes 8 and gives 36.
      const int root = low + ((chord.bass - low) % 12 + 12) % 12;
      int note = root;
      if (s == 'o')
        note = root + 12;
      else if (s == '3' || s == '5' || s == '7') {
        // The digit picks a place in the interval list, not a true interval: step 3 of a sus4
        // chord plays its fourth. A place the chord lacks, such as 7 in a triad, falls back to the
        // root an octave up.
        const size_t k = s == '3' ? 1 : s == '5' ? 2 : 3;
        // Chord tones count from the chord's root even when the bass is another note, and are then
        // lifted above the bass. For F/C with low 28 the bass is 36 and the root 29, so step 3
        // gives 33, lifted to 45.
        const int base = low + ((chord.root - low) % 12 + 12) % 12;
        note = k < chord.intervals.size() ? base + chord.intervals[k] : base + 12;
        while (note <= root) note += 12;
      } else if (s != 'R') {
        return Fail(t.line, std::string("unknown bass step '") + s + "'");
      }
      cell.note = NoteByte(note);
      cell.instrument = static_cast<uint8_t>(instrument);
      cell.volume = volume;
      // SCx cuts the note after x ticks; the limit of 15 keeps the number out of the bits that
      // hold the C.
      if (cut > 0 && !SetCommand(t.line, cell, kSpecial, static_cast<uint8_t>(0xC0 | std::min(cut, 15)), r))
        return false;
    }
    return true;
  }

  // Chord tones upward from low: tone 0 is the first at or above low.
  static std::vector<int> TonesFrom(const Chord& chord, int low, int count) {
    std::vector<int> tones;
    // Five octaves suffice for the largest request, step 9: even a chord of two tones has ten of
    // them in 60 semitones.
    for (int n = low; static_cast<int>(tones.size()) < count && n < low + 60; ++n) {
      for (int i : chord.intervals)
        if ((chord.root + i) % 12 == n % 12) {
          tones.push_back(n);
          break;
        }
    }
    return tones;
  }

  bool Arp(const TrackDesc& t, int rows, const std::vector<Chord>& chords, Pattern& pattern) {
    StepTrack track;
    // The default low is 55, which is g4.
    if (!ReadStepTrack(t, rows, 36, 55, &track)) return false;
    const int channel = track.channel, instrument = track.instrument, volume = track.volume, low = track.low,
              cut = track.cut;
    const std::string& steps = track.steps;
    for (int r = 0; r < rows; ++r) {
      const char s = steps[static_cast<size_t>(r)];
      if (s == '.') continue;
      Cell& cell = pattern.cells[r][channel];
      if (s == '-') {
        cell.note = kNoteOff;
        continue;
      }
      if (!std::isdigit(static_cast<unsigned char>(s)))
        return Fail(t.line, std::string("unknown arpeggio step '") + s + "'");
      const Chord& chord = chords[static_cast<size_t>(r)];
      if (chord.intervals.empty()) return Fail(t.line, "arpeggio steps need chords");
      // Step n asks for n + 1 tones and plays the last. For a C chord and low 55 the tones are 55,
      // 60 and 64, so step 2 plays 64.
      const std::vector<int> tones = TonesFrom(chord, low, s - '0' + 1);
      cell.note = NoteByte(tones.back());
      cell.instrument = static_cast<uint8_t>(instrument);
      cell.volume = volume;
      if (cut > 0 && !SetCommand(t.line, cell, kSpecial, static_cast<uint8_t>(0xC0 | std::min(cut, 15)), r))
        return false;
    }
    return true;
  }

  // The pad's voices move to each new chord by the smallest steps; a voice that keeps its
  // note is not struck again.
  bool Pad(const TrackDesc& t, int rows, const std::vector<Chord>& chords, const std::vector<bool>& changes,
           Pattern& pattern) {
    std::vector<int> voiceChannels;
    for (const std::string& name : t.channels) {
      int c = 0;
      if (!Channel(t, name, &c)) return false;
      voiceChannels.push_back(c);
    }
    int instrument = 0;
    int volume = 0;
    int center = 0;
    if (!Instrument(t.line, t.instrument, &instrument) || !Param(t, "vol", 20, &volume) ||
        !NoteParam(t, "center", 55, &center))
      return false;
    const size_t voices = voiceChannels.size();
    // Starts empty in each pattern, so the first chord strikes every voice and the pattern sounds
    // the same whichever one came before it.
    std::vector<int> previous;
    for (int r = 0; r < rows; ++r) {
      if (!changes[static_cast<size_t>(r)]) continue;
      const Chord& chord = chords[static_cast<size_t>(r)];
      // The pitch classes to sound: drop the fifth of a chord with more tones than voices,
      // double the root when there are more voices than tones.
      std::vector<int> classes;
      for (int i : chord.intervals) classes.push_back((chord.root + i) % 12);
      // Intervals ascend from the root, so the third entry is the fifth. If there are still too
      // many tones, the last ones go.
      if (classes.size() > voices && classes.size() >= 3) classes.erase(classes.begin() + 2);
      while (classes.size() > voices) classes.pop_back();
      while (classes.size() < voices) classes.push_back(classes[classes.size() % std::max<size_t>(1, classes.size())]);
      std::vector<int> best;
      int bestCost = INT_MAX;
      std::vector<int> pick(voices);
      // Tries every note near the center for each pitch class in turn, one level of recursion a
      // voice, and keeps the cheapest complete voicing.
      std::function<void(size_t)> search = [&](size_t k) {
        if (k == voices) {
          std::vector<int> v = pick;
          // Sorting ties voice i to the i-th lowest note. The previous voicing is sorted too, so
          // the cost compares like with like and the voices never cross.
          std::sort(v.begin(), v.end());
          // Two voices on one note would lose a voice, so such a voicing is dropped.
          for (size_t i = 1; i < v.size(); ++i)
            if (v[i] == v[i - 1]) return;
          int cost = 0;
          // The first chord is drawn towards the center; later chords pay for each semitone a
          // voice moves.
          for (size_t i = 0; i < voices; ++i)
            cost += previous.empty() ? std::abs(v[i] - center) : 4 * std::abs(v[i] - previous[i]);
          // On a tie the voicing found first stays, so the same song gives the same result each
          // time.
          if (cost < bestCost) {
            bestCost = cost;
            best = v;
          }
          return;
        }
        for (int n = center - 8; n <= center + 8; ++n)
          if (n % 12 == classes[k]) {
            pick[k] = n;
            search(k + 1);
          }
      };
      search(0);
      // This happens when a doubled root fits the range only once: with center 55 the range is 47
      // to 63, where F occurs only as 53, so both voices would need the same note.
      if (best.empty()) return Fail(t.line, "no voicing for the chord on row " + std::to_string(r));
      for (size_t i = 0; i < voices; ++i) {
        if (r > 0 && !previous.empty() && best[i] == previous[i]) continue;
        Cell& cell = pattern.cells[r][voiceChannels[i]];
        cell.note = NoteByte(best[i]);
        cell.instrument = static_cast<uint8_t>(instrument);
        cell.volume = volume;
      }
      previous = best;
    }
    return true;
  }

  // Drum steps: a kit letter a row, upper case accented, . nothing.
  bool Drums(const TrackDesc& t, int rows, Pattern& pattern) {
    int channel = 0;
    int volume = 0;
    int accent = 0;
    std::string steps;
    if (!Channel(t, t.channels[0], &channel) || !Param(t, "vol", song.kitVolume, &volume) ||
        !Param(t, "accent", song.kitAccent, &accent) || !Steps(t, rows, &steps))
      return false;
    for (int r = 0; r < rows; ++r) {
      const char s = steps[static_cast<size_t>(r)];
      if (s == '.') continue;
      // The kit is keyed by lower-case letters; the case of the step only chooses between the two
      // volumes below.
      const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(s)));
      auto it = song.kit.find(letter);
      if (it == song.kit.end()) return Fail(t.line, std::string("no kit instrument for '") + s + "'");
      int instrument = 0;
      if (!Instrument(t.line, it->second, &instrument)) return false;
      Cell& cell = pattern.cells[r][channel];
      cell.note = NoteByte(48);  // C-4: the drum's own rate
      cell.instrument = static_cast<uint8_t>(instrument);
      cell.volume = std::isupper(static_cast<unsigned char>(s)) ? accent : volume;
    }
    return true;
  }

  bool Compile(const PatternDesc& p, Pattern* pattern) {
    std::vector<Chord> chords;
    std::vector<bool> changes;
    // The chords are read before the other tracks, wherever they stand in the pattern, because
    // bass, arpeggio and pad need the whole table.
    if (!Chords(p, &chords, &changes)) return false;
    // Tracks write in the order given, so on a shared channel a later note replaces an earlier
    // one, while effects must pass SetCommand.
    for (const TrackDesc& t : p.tracks) {
      bool ok = true;
      if (t.kind == "melody")
        ok = Melody(t, p.rows, *pattern);
      else if (t.kind == "bass")
        ok = Bass(t, p.rows, chords, *pattern);
      else if (t.kind == "arp")
        ok = Arp(t, p.rows, chords, *pattern);
      else if (t.kind == "pad")
        ok = Pad(t, p.rows, chords, changes, *pattern);
      else if (t.kind == "drums")
        ok = Drums(t, p.rows, *pattern);
      if (!ok) return false;
    }
    return true;
  }

  // Control effects go into any free effect column of the row, from the last channel down.
  bool Control(int line, Pattern& pattern, int row, uint8_t command, uint8_t parameter) {
    for (int c = channels - 1; c >= 0; --c) {
      Cell& cell = pattern.cells[row][c];
      // Speed, tempo, jump and break act on the whole song, so it does not matter which channel
      // carries them.
      if (cell.command == 0) {
        cell.command = command;
        cell.parameter = parameter;
        return true;
      }
    }
    return Fail(line, "no free effect column on row " + std::to_string(row) + " for the song's control");
  }
};

}  // namespace

bool Arrange(const SongFile& song, ModuleData* module, std::string* error) {
  Arranger a{song, error};
  for (const ChannelDesc& c : song.channels) {
    if (a.channelOf.count(c.name)) return a.Fail(0, "channel '" + c.name + "' is defined twice");
    a.channelOf[c.name] = c.index;
    a.channels = std::max(a.channels, c.index + 1);
    module->pans[static_cast<size_t>(c.index)] = static_cast<uint8_t>(c.pan);
  }
  if (a.channels == 0) return a.Fail(0, "no channels");
  for (size_t i = 0; i < song.instruments.size(); ++i) {
    SampleData sample;
    if (!SynthesiseInstrument(song.instruments[i], &sample, error)) return false;
    module->samples.push_back(std::move(sample));
    // The sample just added has index i, and cells count from 1.
    a.instrumentOf[song.instruments[i].name] = static_cast<int>(i + 1);
  }
  module->title = song.title;
  module->channels = a.channels;
  module->globalVolume = song.globalVolume;
  module->speed = song.speed;
  module->tempo = song.tempo;

  std::map<std::string, Pattern> compiled;
  for (const PatternDesc& p : song.patterns) {
    Pattern pattern;
    if (!a.Compile(p, &pattern)) return false;
    compiled[p.name] = pattern;
  }
  std::map<int, uint8_t> orders;
  for (const SongDesc& s : song.songs) {
    if (s.loop < 0 || s.loop >= static_cast<int>(s.patterns.size()))
      return a.Fail(s.line, "loop names no order of the song");
    if (s.speed < 1 || s.speed > 31 || s.tempo < 32 || s.tempo > 255)
      return a.Fail(s.line, "speed 1 … 31, tempo 32 … 255");
    for (size_t k = 0; k < s.patterns.size(); ++k) {
      const std::string& name = s.patterns[k];
      const PatternDesc* desc = nullptr;
      for (const PatternDesc& p : song.patterns)
        if (p.name == name) desc = &p;
      if (desc == nullptr) return a.Fail(s.line, "no pattern '" + name + "'");
      // A copy, so that the control effects of this place in the song do not reach the pattern's
      // other uses.
      Pattern pattern = compiled[name];
      const int last = desc->rows - 1;
      if (k == 0) {
        if (!a.Control(s.line, pattern, 0, kSetSpeed, static_cast<uint8_t>(s.speed)) ||
            !a.Control(s.line, pattern, 0, kTempo, static_cast<uint8_t>(s.tempo)))
          return false;
      }
      if (k + 1 == s.patterns.size()) {
        // The jump needs a place in the whole order list, while loop counts within the song: a
        // song at 10 with loop 2 jumps to 12. The jump also leaves the pattern, so a short last
        // pattern needs no break.
        if (!a.Control(s.line, pattern, last, kJump, static_cast<uint8_t>(s.at + s.loop))) return false;
      } else if (desc->rows < kRows) {
        if (!a.Control(s.line, pattern, last, kBreak, 0)) return false;
      }
      size_t index = 0;
      while (index < module->patterns.size() && !(module->patterns[index] == pattern)) ++index;
      if (index == module->patterns.size()) module->patterns.push_back(pattern);
      const int position = s.at + static_cast<int>(k);
      // Songs may not overlap in the order list, and the limit keeps each jump target within a
      // byte.
      if (position > 253 || orders.count(position))
        return a.Fail(s.line, "order " + std::to_string(position) + " is taken or too far");
      orders[position] = static_cast<uint8_t>(index);
    }
  }
  // Pattern numbers must stay clear of 254 and 255, which have their own meaning in the order
  // list.
  if (module->patterns.size() > 200) return a.Fail(0, "more than 200 patterns");
  // With songs at orders 0 to 2 and 10 to 11 the length is 12, and orders 3 to 9 keep the marker.
  const int length = orders.empty() ? 0 : orders.rbegin()->first + 1;
  module->orders.assign(static_cast<size_t>(length), kOrderMarker);  // an unused order is passed over
  for (const auto& [position, pattern] : orders) module->orders[static_cast<size_t>(position)] = pattern;
  module->orders.push_back(kOrderEnd);
  return true;
}

}  // namespace songgen
