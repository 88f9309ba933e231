// The radial blur's material: two full-screen passes (see render/ScreenMaterial.h).
// Pass 0 blurs the reduced copy of the frame towards the centre (_X, _Y):
// _Loop samples, each a step of _Blur hundredths of the way further in, so
// the edges smear and the centre stays put.
#pass 0
#version 330 core
in vec2 uv;
uniform sampler2D _MainTex;
uniform float _Loop;
uniform float _X;
uniform float _Y;
uniform float _Blur;
out vec4 fragColor;
void main() {
  vec2 step = (vec2(_X, _Y) - uv) * _Blur * 0.01;
  int samples = max(int(_Loop + 0.5), 1);
  vec2 at = uv;
  vec4 sum = vec4(0.0);
  for (int i = 0; i < samples; ++i) {
    sum += texture(_MainTex, at);
    at += step;
  }
  fragColor = sum / float(samples);
}
// Pass 1 lays the blur (_MainTex, the same as _BlurTex) over the frame's
// copy _SourceTex by _Instensity.
#pass 1
#version 330 core
in vec2 uv;
uniform sampler2D _MainTex;
uniform sampler2D _SourceTex;
uniform float _Instensity;
out vec4 fragColor;
void main() {
  vec4 source = texture(_SourceTex, uv);
  vec4 blurred = texture(_MainTex, uv);
  fragColor = vec4(mix(source.rgb, blurred.rgb, clamp(_Instensity, 0.0, 1.0)), 1.0);
}
