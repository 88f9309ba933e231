/*
 * Makes display names by rejection sampling over fixed tables. Generate keeps asking Candidate for
 * a name, which picks a style and builds it from a given name, a tag or an adjective, and it keeps
 * only what IsPlausible accepts, Refused lets through and no earlier result has used. Random
 * choices go through Below and Next, which advance state_, so one more draw, one fewer or a
 * changed table shifts the names that follow for the same seed.
 */
#include "tools/NameGenerator.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string_view>

namespace tempodash::tools {

namespace {

// A naming tradition as name beginnings and endings; a given name is one of
// each, so the tables stay small while giving hundreds of names per tradition.
struct NameParts {
  std::vector<std::string_view> starts;
  std::vector<std::string_view> ends;
};

// Built on the first call and shared by reference afterwards. Names are picked by index, so
// reordering entries or adding one changes what a seed produces.
const std::vector<NameParts>& Traditions() {
  static const std::vector<NameParts> kTraditions = {
      // Japanese
      {{"Haru", "Yuki", "Aki", "Sora", "Ren", "Hina", "Kai", "Mika", "Nao", "Rin", "Taka", "Yu", "Ai", "Ko", "Shin",
        "Kazu", "Mai", "Ryo"},
       {"to", "ki", "ka", "ko", "mi", "na", "ya", "ro", "ta", "ra", "ne", "hiro", "suke", "no"}},
      // Spanish and Portuguese
      {{"Alej", "Car", "Dieg", "Luc", "Mar", "Pabl", "Raf", "Val", "Sant", "Gabr", "Isab", "Joaqu", "Mat", "Tom",
        "Rosal", "Lor", "Crist", "Fern"},
       {"o", "a", "ia", "ina", "ito", "ela", "es", "ano", "iel", "inda", "ez", "ita"}},
      // Slavic
      {{"Vlad", "Mil", "Bor", "Svet", "Yar", "Dar", "Stan", "Rad", "Lud", "Zor", "Mir", "Ol", "Kat", "Nad", "Tat",
        "Ves", "Dob"},
       {"a", "ana", "imir", "islav", "ko", "ya", "ek", "ina", "omir", "enka", "ja", "ik"}},
      // Nordic
      {{"Ast", "Bjor", "Ein", "Frey", "Ing", "Sig", "Sol", "Tor", "Ulf", "Liv", "Sven", "Hal", "Dag", "Eir", "Ran",
        "Sten"},
       {"a", "e", "rid", "vald", "dis", "var", "ja", "mund", "ar", "un", "hild", "ulf", "ny"}},
      // West and East African
      {{"Ade", "Chi", "Kwa", "Nia", "Olu", "Zu", "Ama", "Eme", "Ife", "Jab", "Ten", "Wan", "Ngo", "Bai", "Ayo", "Ko",
        "Fola", "Ima"},
       {"ola", "mba", "ri", "ka", "yo", "eka", "ni", "mi", "ku", "si", "dwa", "bi", "ma", "ji", "nde"}},
      // South Asian
      {{"Aar", "Dev", "Ish", "Kav", "Mee", "Pri", "Ro", "San", "Tan", "Vik", "Anj", "Har", "Nee", "Ra", "Adit", "Shre",
        "Ar", "Jay"},
       {"av", "ya", "an", "ita", "ish", "ika", "esh", "ini", "ra", "ul", "una", "ansh", "ali", "vi"}},
      // Chinese (pinyin), two syllables
      {{"Li",  "Wei",  "Jun",  "Xiao", "Mei", "Lan", "Hao", "Yu",  "Ming", "Ting",
        "Jia", "Zhen", "Qing", "Rui",  "An",  "Xin", "Bo",  "Yan", "Lin",  "Fei"},
       {"li", "wei", "jun", "mei", "lan", "hao", "yu", "ming", "ting", "jie", "xin", "yan", "lin", "fei", "rong",
        "qi"}},
      // Korean, two syllables
      {{"Min", "Ji", "Seo", "Hyun", "Woo", "Soo", "Jae", "Eun", "Ha", "Yeon", "Do", "Joon", "Ye", "Na", "Hee"},
       {"jin", "woo", "yeon", "min", "ho", "bin", "seo", "ah", "jun", "eun", "rin", "hee", "won", "su"}},
      // Arabic
      {{"Am", "Far", "Ha", "Kar", "La", "Nas", "Ra", "Sam", "Yas", "Za", "Om", "Sal", "Dal", "Nad", "Ibr", "Tar"},
       {"ir", "ida", "im", "ima", "een", "ar", "ia", "ad", "ah", "ila", "ahim", "iq", "ira", "an"}},
      // Polynesian
      {{"Ka", "Le", "Ma", "Ke", "Ta", "Ho", "Ana", "Moa", "Nal", "Kai", "Mele", "Tama", "Aro", "Pua"},
       {"lani", "nui", "hea", "ina", "kea", "mana", "oha", "ua", "loa", "rangi", "wai", "iti"}},
      // Celtic
      {{"Aod", "Bri", "Cai", "Dei", "Eil", "Fion", "Ros", "Mae", "Sea", "Tad", "Orl", "Nia", "Cia", "Eo", "Rua"},
       {"rdre", "n", "ghan", "lin", "nan", "la", "ra", "gh", "ean", "ith", "ny", "ran", "wen"}},
      // Turkish
      {{"Ay", "Bar", "Can", "Del", "Ec", "Emr", "Ker", "Mer", "Oz", "Sel", "Tun", "Yig", "Ar", "Den", "Ilk"},
       {"e", "an", "is", "em", "ay", "a", "ur", "kan", "in", "it", "al", "gul", "han"}},
      // Italian and French
      {{"Ala", "Bea", "Cam", "Elo", "Fab", "Giu", "Luc", "Mar", "Nic", "Rob", "Ser", "Ton", "Val", "Aur", "Cel", "Mat",
        "Ros", "Lis"},
       {"ia", "io", "elle", "ette", "ine", "o", "ella", "ien", "etta", "ina", "ette", "enzo", "ise", "eo"}},
      // English and Germanic
      {{"Ash", "Bren", "Col", "Ed", "Gwen", "Har", "Jas", "Kell", "Lor", "Max", "Nat", "Owen", "Quin", "Wyn", "Ros",
        "Fel", "Ell"},
       {"ton", "da", "lyn", "ley", "ric", "a", "ie", "ix", "den", "ora", "ah", "mer", "win", "ine"}},
      // Andean and Mesoamerican
      {{"Ama", "Inti", "Kus", "Nay", "Pach", "Quil", "Sai", "Tup", "Yup", "Cha", "Itz", "Xo", "Ix", "Ten"},
       {"ru", "ya", "i", "ay", "el", "ana", "chi", "tli", "mal", "ka", "lia", "pa"}},
  };
  return kTraditions;
}

// Words players put next to their names.
constexpr std::array<std::string_view, 40> kTags = {
    "Drift", "Racer", "Beat",  "Tempo", "Nova", "Star",  "Rush",  "Dash", "Wave",  "Pixel",
    "Turbo", "Echo",  "Storm", "Bass",  "Flow", "Spark", "Rider", "Volt", "Blaze", "Groove",
    "Zoom",  "Lane",  "Jet",   "Comet", "Glow", "Drum",  "Moon",  "Sky",  "Fox",   "Wolf",
    "Hawk",  "Tiger", "Panda", "Koi",   "Lynx", "Otter", "Crow",  "Bee",  "Owl",   "Orca"};
// Handle joins one of these to a tag: 28 x 40 = 1120 handles. The longest entries, "Electric" (8)
// and "Groove" (6), make 14 characters, which stays within kMaxLength.
constexpr std::array<std::string_view, 28> kAdjectives = {
    "Neon",  "Lucky", "Swift",  "Sunny",  "Cosmic",  "Happy",  "Silver", "Golden",  "Little", "Brave",
    "Quiet", "Wild",  "Hyper",  "Mellow", "Crimson", "Azure",  "Jade",   "Rapid",   "Sleepy", "Funky",
    "Retro", "Tiny",  "Mighty", "Misty",  "Frosty",  "Velvet", "Amber",  "Electric"};
// Syllable runs that must never end up inside a shown name.
constexpr std::array<std::string_view, 19> kRefused = {"fuck", "fuk",  "shit", "cunt",  "cock", "dick",  "fag",
                                                       "nigg", "nazi", "porn", "rape",  "slut", "whore", "piss",
                                                       "tits", "anal", "anus", "penis", "sex"};

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Looks at the finished name, because a refused run can form across a join: "Milana" + "Lane" is
// dropped, while "Milana_Lane" passes. The entries of kRefused must be lower case to match.
bool Refused(const std::string& name) {
  std::string low = Lower(name);
  return std::any_of(kRefused.begin(), kRefused.end(),
                     [&](std::string_view bad) { return low.find(bad) != std::string::npos; });
}

}  // namespace

// splitmix64: tiny, fast, and identical on every platform, unlike the
// standard library's distributions.
uint64_t NameGenerator::Next() {
  // state_ advances by a fixed odd step and wraps modulo 2^64; the mixing below works on a copy
  // and never feeds back. Equal seeds therefore walk through equal sequences.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

namespace {

bool Vowel(char c) { return std::string_view("aeiouyAEIOUY").find(c) != std::string_view::npos; }

// Where a beginning meets an ending the join must stay sayable: no run of
// three vowels ("Bea" + "enzo"), no pile of consonants ("Aod" + "rdre"), no
// tripled letter ("Ell" + "lyn").
bool Sayable(std::string_view start, std::string_view end) {
  if (start.size() < 2 || end.empty()) return true;
  char a = start[start.size() - 2], b = start.back(), c = end[0];
  // A one-letter ending counts as followed by a consonant: "Tad" + "n" is no name.
  char d = end.size() > 1 ? end[1] : 'n';
  // Vowels: "Bea" + "enzo" fails on e, a, e, and "Ala" + "ia" on a, i, a. 'y' counts as a vowel on
  // either side.
  if (Vowel(b) && Vowel(c) && (Vowel(a) || (end.size() > 1 && Vowel(d)))) return false;
  // Consonants: two may meet only with a vowel on both outer sides. "Sven" + "dis" gives e, n, d,
  // i and passes; "Ast" + "rid" gives s, t, r, i and fails.
  if (!Vowel(b) && !Vowel(c) && (!Vowel(a) || !Vowel(d))) return false;
  if (b == c && (a == b || d == c)) return false;
  return true;
}

}  // namespace

// The tradition is drawn first, so each is about equally likely whatever its table size. A pair
// that is not sayable is redrawn within the same tradition; every tradition therefore needs
// non-empty lists and at least one sayable pair, or the loop would not end.
std::string NameGenerator::GivenName() {
  const NameParts& parts = Traditions()[Below(Traditions().size())];
  for (;;) {
    std::string_view start = parts.starts[Below(parts.starts.size())];
    std::string_view end = parts.ends[Below(parts.ends.size())];
    if (Sayable(start, end)) return std::string(start) + std::string(end);
  }
}

std::string NameGenerator::Handle() {
  std::string name(kAdjectives[Below(kAdjectives.size())]);
  name += kTags[Below(kTags.size())];
  return name;
}

std::string NameGenerator::Candidate() {
  // Cumulative limits out of 100: 30 plain names, 20 with an initial, 12 with digits, 12 with "_"
  // and a tag, 10 with a joined tag, 4 tag first, 12 handles. These are shares of candidates; the
  // filters in Generate shift the final mix.
  size_t style = Below(100);
  if (style < 30) return GivenName();
  if (style < 50) return GivenName() + " " + static_cast<char>('A' + Below(26)) + ".";
  if (style < 62) {
    // Two digits read as a birth year or a lucky number.
    size_t n = Below(100);
    // Writes the tens digit even when it is zero: n = 7 gives "07".
    return GivenName() + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10);
  }
  if (style < 74) return GivenName() + "_" + std::string(kTags[Below(kTags.size())]);
  if (style < 84) return GivenName() + std::string(kTags[Below(kTags.size())]);
  if (style < 88) return std::string(kTags[Below(kTags.size())]) + "-" + GivenName();
  return Handle();
}

// A second call goes on from the current state_ but starts a new `seen`, so it can repeat names
// from the first. A count of 0 returns an empty list without drawing.
std::vector<std::string> NameGenerator::Generate(size_t count) {
  std::vector<std::string> names;
  std::set<std::string> seen;  // lower case, so "Kaito" and "KAITO" are one name
  size_t attempts = 0;
  while (names.size() < count) {
    // The tables are finite, so repeats would keep the loop running forever once new names run
    // out. The budget for 100 names is 100 * 50 + 1000 = 6000 candidates; the fixed part gives
    // small counts room.
    if (++attempts > count * 50 + 1000)
      throw std::runtime_error("the name tables cannot give " + std::to_string(count) + " distinct names");
    std::string name = Candidate();
    if (!IsPlausible(name) || Refused(name)) continue;
    if (!seen.insert(Lower(name)).second) continue;
    names.push_back(std::move(name));
  }
  return names;
}

std::string NameGenerator::FileText(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}

bool NameGenerator::IsPlausible(const std::string& name) {
  // Must come first: it guarantees that name[0] exists. Lengths are in bytes.
  if (name.size() < kMinLength || name.size() > kMaxLength) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!letter(name[0])) return false;
  // Covers the separators Candidate inserts; a style using another one would have every candidate
  // dropped and use up the attempts.
  return std::all_of(name.begin(), name.end(), [&](char c) {
    return letter(c) || (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '.' || c == '-';
  });
}

}  // namespace tempodash::tools
