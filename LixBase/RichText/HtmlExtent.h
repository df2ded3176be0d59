#pragma once
// Bounds of the mark-up layout's lengths, positions and sums. A skin, a translation or a pack
// may write any number; near the int range sums would wrap into negative or tiny sizes that
// measure small and paint everything. A million pixels is far beyond any screen.
namespace HtmlExtent {

const int kMax = 1000000;
// Font heights stop far lower: a font is made and its glyphs drawn at its full size.
const int kMaxFontHeight = 1000;

inline int Clamp(long long value)
{
    return value > kMax ? kMax : (value < -kMax ? -kMax : static_cast<int>(value));
}

inline int Sum(long long a, long long b)
{
    return Clamp(a + b);
}

// `value` percent of `base`, rounded half away from zero as MulDiv rounds, then bounded.
inline int Percent(long long base, long long value)
{
    long long product = base * value;
    return Clamp((product >= 0 ? product + 50 : product - 50) / 100);
}

} // namespace HtmlExtent
