// The track strip: the per-camera track texture ("_TrackTexture") laid along the strip,
// u across the face and v along it, placed by "_SplineUV_ST"; the walls and underside
// (u at 0 or 1 with normals off the face) darken.
uniform sampler2D _TrackTexture;
uniform vec4 _SplineUV_ST;

#pass Default
#ifdef VERTEX
out vec2 v_uv;
out float v_face;
void main() {
    v_uv = vurn_UV0 * _SplineUV_ST.xy + _SplineUV_ST.zw;
    v_face = clamp(vurn_Normal.y, 0.0, 1.0);
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in float v_face;
void main() {
    vec4 track = texture(_TrackTexture, v_uv);
    vurn_FragColor = vec4(track.rgb * mix(0.35, 1.0, v_face), 1.0);
}
#endif
