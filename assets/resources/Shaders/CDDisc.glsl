// The song disc: the album art "_BaseMap" on a round disc over the mesh's
// 0..1 square, with a centre hole, a clear hub ring and a light rim.
uniform sampler2D _BaseMap;

#pass Default
#pragma blend alpha
#ifdef VERTEX
out vec2 v_uv;
void main() {
    v_uv = vurn_UV0;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
void main() {
    vec2 p = v_uv * 2.0 - 1.0;
    float r = length(p);
    float edge = max(fwidth(r), 1e-4);
    float disc = (1.0 - smoothstep(1.0 - edge, 1.0, r)) * smoothstep(0.1, 0.1 + edge, r);
    if (disc <= 0.0) discard;
    vec3 art = texture(_BaseMap, v_uv).rgb;
    // A translucent hub around the hole and a thin light rim.
    float hub = 1.0 - smoothstep(0.26, 0.26 + edge, r);
    float rim = smoothstep(0.94, 0.94 + edge, r);
    vec3 c = mix(art, vec3(0.82, 0.84, 0.88), max(hub * 0.85, rim * 0.7));
    vurn_FragColor = vec4(c, disc);
}
#endif
