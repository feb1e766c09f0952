// A freestyle section's strip in the track texture: the mesh's vertex colour (its fade) times "_Color",
// with a bright line across it at "_TargetLine".x (0 the left edge, 1 the right) of strength
// "_TargetLine".y. With "_GrowFromCenter" 1 the strip widens from its centre over its first 0.15 s.
uniform vec4 _Color;
uniform vec4 _TargetLine;
uniform float _GrowFromCenter;

#pass Default
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#ifdef VERTEX
out vec4 v_color;
out float v_u;
out float v_seconds;
void main() {
    v_color = vurn_Color * _Color;
    v_u = vurn_UV0.x;
    // The mesh is in seconds along; the object matrix scales it into pixels.
    v_seconds = vurn_Vertex.y;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
in float v_u;
in float v_seconds;
void main() {
    float grown = mix(1.0, clamp(v_seconds / 0.15, 0.0, 1.0), _GrowFromCenter);
    if (abs(v_u - 0.5) > 0.5 * grown) discard;
    float line = (1.0 - smoothstep(0.02, 0.06, abs(v_u - _TargetLine.x))) * _TargetLine.y;
    vec4 c = v_color;
    c.rgb = mix(c.rgb, vec3(1.0), line);
    c.a = max(c.a, line * _Color.a);
    vurn_FragColor = c;
}
#endif
