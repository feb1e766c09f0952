// A gameplay colour texture: the two hue palettes' textures mixed by
// "_BlendAmount", pulled towards "_GreyTex" by "_Saturation" and towards
// "_WhiteTex" or "_BlackTex" by "_Lightness" (0.5 leaves it), as the colour
// blend fills its colours; tinted by the vertex colour.
uniform sampler2D _BlendTexA;
uniform sampler2D _BlendTexB;
uniform sampler2D _WhiteTex;
uniform sampler2D _BlackTex;
uniform sampler2D _GreyTex;
uniform float _BlendAmount;
uniform float _Saturation;
uniform float _Lightness;

#pass Default
#pragma blend alpha
#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = vurn_UV0;
    v_color = vurn_Color;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
void main() {
    float up = clamp((_Lightness - 0.5) * 2.0, 0.0, 1.0);
    float down = clamp(1.0 - 2.0 * _Lightness, 0.0, 1.0);
    vec4 c = mix(texture(_BlendTexA, v_uv), texture(_BlendTexB, v_uv), clamp(_BlendAmount, 0.0, 1.0));
    c = mix(texture(_GreyTex, v_uv), c, clamp(_Saturation, 0.0, 1.0));
    c = mix(c, texture(_WhiteTex, v_uv), up);
    c = mix(c, texture(_BlackTex, v_uv), down);
    vurn_FragColor = c * v_color;
}
#endif
