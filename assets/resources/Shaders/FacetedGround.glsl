// The faceted ground. Every vertex carries the records of its triangle's three
// corners (streams 0, 1, 2: position, the sphere's up with w = 1 for a tile's
// top, and halves with the flat position and the tile centre's flat position).
// Top corners rise along the sphere's up by the height at their tile's centre:
// "_HeightMap" blended to "_HeightMapB" by "_LerpToBAmount", scaled by
// "_HeightScale", plus "_HeightMap2" (the layer's height-map render) scaled by
// "_HeightScale2", plus "_HeightOffset"; the maps are placed by "_HeightMap_ST",
// "_HeightMapB_ST" and "_HeightMap2_ST" (the scroll of "_HeightMapSpeed" is in
// their offsets). The face is lit flat by its own normal through the mat-caps
// ("_MatCapTex", "_MatCapTex2" and the B side "_MatCapTexB", "_MatCapTexB2"),
// tinted by the spectrum colours ("_SpectrumColoursTex", "_SpectrumColoursTexB")
// along the ground's unwrapped length ("_ZOffset" is where the mesh starts).
uniform sampler2D _HeightMap;
uniform sampler2D _HeightMapB;
uniform sampler2D _HeightMap2;
uniform vec4 _HeightMap_ST;
uniform vec4 _HeightMapB_ST;
uniform vec4 _HeightMap2_ST;
uniform vec4 _HeightMapSpeed;
uniform float _HeightScale;
uniform float _HeightScale2;
uniform float _HeightOffset;
uniform float _LerpToBAmount;
uniform sampler2D _MatCapTex;
uniform sampler2D _MatCapTex2;
uniform sampler2D _MatCapTexB;
uniform sampler2D _MatCapTexB2;
uniform sampler2D _SpectrumColoursTex;
uniform sampler2D _SpectrumColoursTexB;
uniform float _ZOffset;

#pass Default
#ifdef VERTEX
out vec3 v_viewNormal;
out vec2 v_spectrum;
out float v_top;

float HeightAt(vec2 centre) {
    float a = textureLod(_HeightMap, centre * _HeightMap_ST.xy + _HeightMap_ST.zw, 0.0).r;
    float b = textureLod(_HeightMapB, centre * _HeightMapB_ST.xy + _HeightMapB_ST.zw, 0.0).r;
    float second = textureLod(_HeightMap2, centre * _HeightMap2_ST.xy + _HeightMap2_ST.zw, 0.0).r;
    return mix(a, b, _LerpToBAmount) * _HeightScale + second * _HeightScale2 + _HeightOffset;
}

vec3 Displaced(vec3 position, vec4 up, vec4 uvs) {
    return position + up.xyz * up.w * HeightAt(uvs.zw);
}

void main() {
    vec3 p0 = Displaced(vurn_Vertex, vurn_TexCoord0, vurn_TexCoord1);
    vec3 p1 = Displaced(vurn_TexCoord2.xyz, vurn_TexCoord3, vurn_TexCoord4);
    vec3 p2 = Displaced(vurn_TexCoord5.xyz, vurn_TexCoord6, vurn_TexCoord7);
    // Clockwise corners in a left-handed space face along this cross product.
    vec3 faceNormal = normalize(cross(p1 - p0, p2 - p0));
    mat3 objectToView = mat3(vurn_MatrixV) * mat3(vurn_ObjectToWorld());
    v_viewNormal = normalize(objectToView * faceNormal);
    v_spectrum = vec2(fract(vurn_TexCoord1.x * 0.05 + 0.5), fract((vurn_TexCoord1.y + _ZOffset) * 0.01));
    v_top = vurn_TexCoord0.w;
    gl_Position = vurn_MatrixVP * (vurn_ObjectToWorld() * vec4(p0, 1.0));
}
#endif
#ifdef FRAGMENT
in vec3 v_viewNormal;
in vec2 v_spectrum;
in float v_top;
void main() {
    vec2 capUV = normalize(v_viewNormal).xy * 0.5 + 0.5;
    vec3 capA = mix(texture(_MatCapTex2, capUV).rgb, texture(_MatCapTex, capUV).rgb, v_top);
    vec3 capB = mix(texture(_MatCapTexB2, capUV).rgb, texture(_MatCapTexB, capUV).rgb, v_top);
    vec3 tintA = texture(_SpectrumColoursTex, v_spectrum).rgb;
    vec3 tintB = texture(_SpectrumColoursTexB, v_spectrum).rgb;
    vec3 colour = mix(capA * tintA, capB * tintB, _LerpToBAmount);
    vurn_FragColor = vec4(colour, 1.0);
}
#endif
