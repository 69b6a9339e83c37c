/*
 * Holds the longer rotation and matrix routines behind the small value types. Angles enter and
 * leave in degrees and are radians only inside. Products read right to left, for quaternions and
 * matrices alike: the right operand acts on a vector first. Matrices are column-major, with row r
 * of column c at m[c * 4 + r], and points are treated as columns. Near-singular matrices get a
 * fixed fallback, so no division by a vanishing determinant takes place.
 */
#include "engine/core/Math.h"

#include <cfenv>

namespace engine {

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = q v q^-1, expanded.
  float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
  return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 a = axis.normalized();
  // A quaternion stores half the angle, because it is applied on both sides of the vector.
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  Quaternion qx = AngleAxis(ex, {1, 0, 0});
  Quaternion qy = AngleAxis(ey, {0, 1, 0});
  Quaternion qz = AngleAxis(ez, {0, 0, 1});
  // This order and the formulas in eulerAngles() belong together; changing one means changing the
  // other.
  return qy * qx * qz;
}

// Brings an angle into [0, 360): -90 becomes 270 and 725 becomes 5.
static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 after the addition above, and this turns
  // it into 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  Quaternion q = normalized();
  float sinx = 2 * (q.w * q.x - q.y * q.z);
  // Rounding can push the value slightly past 1, where asin would return NaN.
  sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
  float ex, ey, ez;
  // The limit is reached within about 0.8 degrees of looking straight up or down. There y and z
  // turn about the same axis, so only their combination can be recovered.
  if (std::fabs(sinx) > 0.9999f) {
    // Gimbal lock: put everything into y.
    ex = std::asin(sinx);
    // At x = 90 this yields y - z, so Euler(90, 30, 10) reads back as about (90, 20, 0), the same
    // rotation.
    ey = std::atan2(2 * (q.w * q.y - q.x * q.z), 1 - 2 * (q.y * q.y + q.z * q.z));
    ez = 0;
  } else {
    ex = std::asin(sinx);
    ey = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation; flipping the sign picks the nearer of the two.
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  // A straight blend of two unit quaternions is shorter than 1, so the length is restored.
  return r.normalized();
}

// Scales first, then rotates, then translates. The first three columns are the rotated axes, each
// multiplied by its scale; q must have unit length.
Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[1] = (2 * (xy + wz)) * s.x;
  r.m[2] = (2 * (xz - wy)) * s.x;
  r.m[3] = 0;
  r.m[4] = (2 * (xy - wz)) * s.y;
  r.m[5] = (1 - 2 * (xx + zz)) * s.y;
  r.m[6] = (2 * (yz + wx)) * s.y;
  r.m[7] = 0;
  r.m[8] = (2 * (xz + wy)) * s.z;
  r.m[9] = (2 * (yz - wx)) * s.z;
  r.m[10] = (1 - 2 * (xx + yy)) * s.z;
  r.m[11] = 0;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  r.m[15] = 1;
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = v;
    }
  return r;
}

// Takes the bottom row to be 0 0 0 1, so there is no division by w.
Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as fits directions and offsets; scale still applies.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vector3 Matrix4::InverseMultiplyPoint(Vector3 p) const {
  Vector3 d{p.x - m[12], p.y - m[13], p.z - m[14]};
  // Most parents only move: a translation undoes by subtraction.
  if (m[0] == 1 && m[1] == 0 && m[2] == 0 && m[4] == 0 && m[5] == 1 && m[6] == 0 && m[8] == 0 && m[9] == 0 &&
      m[10] == 1)
    return d;
  // Otherwise the inverse of the 3x3 linear part: its adjugate over its determinant.
  // a(r, c) is row r, column c of the column-major matrix.
  auto a = [this](int r, int c) { return m[c * 4 + r]; };
  float i00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), i01 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2),
        i02 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
  // The matrix's first column times the adjugate's first row gives the determinant without further
  // cofactors.
  float det = a(0, 0) * i00 + a(1, 0) * i01 + a(2, 0) * i02;
  // A zero scale on one axis lands here, as does a uniform scale below about 0.0001, since the
  // determinant is its cube.
  if (std::fabs(det) < 1e-12f) return p;
  float i10 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2), i11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
        i12 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2);
  float i20 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0), i21 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1),
        i22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
  // With scale 2 and translation (10, 0, 0), the point (14, 0, 0) has d.x = 4, i00 = 4 and det =
  // 8, giving x = 4 * 4 / 8 = 2.
  float k = 1 / det;
  return {(i00 * d.x + i01 * d.y + i02 * d.z) * k, (i10 * d.x + i11 * d.y + i12 * d.z) * k,
          (i20 * d.x + i21 * d.y + i22 * d.z) * k};
}

Matrix4 Matrix4::inverse() const {
  // General 4x4 inverse (cofactors); transforms here are affine but may carry scale.
  const float* a = m;
  // Filled with the adjugate first; the division by the determinant comes last.
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4 r;
  if (std::fabs(det) < 1e-12f) return r;  // degenerate (zero scale): identity rather than NaN
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace engine
